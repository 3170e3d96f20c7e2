// What the window tests share: finding controls and using them as a player
// does. A helper that can fail returns false (or null) and says why, so that
// the test asserts its result and stops there: QVERIFY(UserClick(w, "ledPS")).
#pragma once

#include <QComboBox>
#include <QStackedWidget>
#include <QString>
#include <QTest>
#include <QWidget>
#include <string>
#include <string_view>

#include "ui/main_window.h"

namespace padwright::testing {

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

inline QStackedWidget* Pages(MainWindow& w) { return Child<QStackedWidget>(w, "LMDPageControl1"); }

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

}  // namespace padwright::testing
