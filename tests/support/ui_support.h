// What the window tests share: finding controls and using them as a player
// does. A helper that can fail returns false (or null) and says why, so that
// the test asserts its result and stops there: QVERIFY(UserClick(w, "ledPS")).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/review_dialog.h"

namespace padwright::testing {

using ::padwright::Q;

// The child of that name and type, or null with a warning naming it.
template <class T = QWidget>
T* Child(QObject* parent, std::string_view name) {
    T* found = parent ? parent->findChild<T*>(Q(name)) : nullptr;
    if (!found) qWarning("no control named %s", std::string(name).c_str());
    return found;
}
template <class T = QWidget>
T* Child(MainWindow& w, std::string_view name) {
    return Child<T>(static_cast<QObject*>(&w), name);
}

// The child of that name and type, to be used at once: when there is none the
// test fails and goes on with a stand-in, so that the one process running
// every window test never dereferences null.
template <class T = QWidget>
T* Need(QObject* parent, std::string_view name,
        std::source_location where = std::source_location::current()) {
    if (T* found = Child<T>(parent, name)) return found;
    const std::string message = "no control named " + std::string(name);
    QTest::qFail(message.c_str(), where.file_name(), static_cast<int>(where.line()));
    static std::vector<std::unique_ptr<QObject>> standIns;
    if constexpr (std::is_constructible_v<T>)
        standIns.push_back(std::make_unique<T>());
    else
        standIns.push_back(std::make_unique<T>(false));  // a lamp: Lamp(bool small)
    return static_cast<T*>(standIns.back().get());
}
template <class T = QWidget>
T* Need(MainWindow& w, std::string_view name, std::source_location where = std::source_location::current()) {
    return Need<T>(static_cast<QObject*>(&w), name, where);
}

// A file's bytes, or "<unreadable>" when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Writes the file whole; false when it could not.
inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QStackedWidget* Pages(MainWindow& w) { return Child<QStackedWidget>(w, "LMDPageControl1"); }

// A clock that stands still, for scripts compared whole.
inline const ClockTexts kStillClock{"21:05:07", "14.12.2026"};
inline void StopClock(MainWindow& w, const ClockTexts& clock = kStillClock) {
    w.document().setClock([clock] { return clock; });
}

// Clicks a control the way a user does, on the page that shows it; false when
// there is no such control.
[[nodiscard]] inline bool UserClick(MainWindow& w, std::string_view name) {
    QStackedWidget* pages = Pages(w);
    auto* control = Child<QWidget>(w, name);
    if (!pages || !control) return false;
    for (QWidget* page = control; page; page = page->parentWidget())
        if (page->parentWidget() == pages) w.showPage(pages->indexOf(page));
    QTest::mouseClick(control, Qt::LeftButton);
    return true;
}

// Picks an entry of a drop-down list the way a user does; false when there is
// no such list or entry.
[[nodiscard]] inline bool UserPick(MainWindow& w, std::string_view name, std::string_view entry) {
    auto* box = Child<QComboBox>(w, name);
    if (!box) return false;
    const int index = box->findText(Q(entry));
    if (index < 0) {
        qWarning("%s has no entry %s", std::string(name).c_str(), std::string(entry).c_str());
        return false;
    }
    box->setCurrentIndex(index);
    emit box->activated(index);
    return true;
}

// A review as the player reads it: caption, texts, and each page's tick
// (its title and state) with the changes under it.
struct ReviewShown {
    struct PageShown {
        Page page;
        QString title;
        bool ticked;
        QString changes;
    };
    QString caption, intro, choices, risk;  // risk: "" while it is hidden
    bool saveOffered = false;
    std::vector<PageShown> pages;
};

inline ReviewShown ReadReview(ReviewDialog& review) {
    ReviewShown shown;
    shown.caption = review.windowTitle();
    shown.intro = Need<QLabel>(&review, "reviewIntro")->text();
    shown.choices = Need<QLabel>(&review, "reviewChoices")->text();
    auto* risk = Need<QLabel>(&review, "reviewRisk");
    shown.risk = risk->isHidden() ? QString() : risk->text();
    shown.saveOffered = !Need<QPushButton>(&review, "btnSaveFirst")->isHidden();
    for (int p = 0; p < kPageCount; ++p) {
        auto* tick = review.findChild<QCheckBox*>(QString("reviewPage%1").arg(p));
        if (!tick) continue;
        shown.pages.push_back({static_cast<Page>(p), tick->text(), tick->isChecked(),
                               Need<QLabel>(&review, QString("reviewChanges%1").arg(p).toStdString())->text()});
    }
    return shown;
}

// Ticks only these pages of a review.
inline void TickOnly(ReviewDialog& review, const std::vector<Page>& pages) {
    for (QCheckBox* tick : review.findChildren<QCheckBox*>()) {
        const int page = tick->objectName().mid(QString("reviewPage").size()).toInt();
        tick->setChecked(std::find(pages.begin(), pages.end(), static_cast<Page>(page)) != pages.end());
    }
}

// Presses one of the review's buttons: btnApplyAll, btnApplyChosen,
// btnReviewCancel, btnSaveFirst.
[[nodiscard]] inline bool Press(ReviewDialog& review, std::string_view button) {
    auto* b = Child<QPushButton>(&review, button);
    if (!b) return false;
    if (!b->isEnabled()) {
        qWarning("%s is not enabled", std::string(button).c_str());
        return false;
    }
    b->click();
    return true;
}

}  // namespace padwright::testing
