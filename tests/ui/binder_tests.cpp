/*
 * Runs the page builder and the binder without a main window. init() hands them actions that only
 * write what was asked into calls_, then builds the menu page on a bare host widget; a test builds
 * the other pages when it needs them. The tests go both ways: an edit or a click on a widget must
 * arrive in calls_ under the right name, and refresh() must draw given settings without adding
 * anything there. The actions change no settings, so what an edit would lead to is not seen here.
 */
#include "binder_tests.h"

#include <QAccessible>

#include "layout/page_layout.h"
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <functional>

#include "settings/labels.h"
#include "settings/model.h"
#include "support/ui_support.h"
#include "ui/controls.h"

namespace padwright {
namespace {

using testing::Child;
using testing::Need;
using testing::Q;

}  // namespace

void BinderTest::init() {
    calls_.clear();
    // The old cache can go here because cleanup() has already removed the builder that was given
    // it.
    pictures_ = std::make_unique<PictureCache>(cacheFolder_.path());
    binder_ = std::make_unique<Binder>(EditActions{
        .clickSwitch = [this](std::string_view name) { calls_ << "switch " + Q(name); },
        .clickLogo = [this](Logo logo) { calls_ << QString("logo %1").arg(static_cast<int>(logo)); },
        .stepNumber = [this](std::string_view name, int by) { calls_ << QString("step %1 %2").arg(Q(name)).arg(by); },
        .setText = [this](std::string_view name, const std::string& text) {
            calls_ << "text " + Q(name) + " " + Q(text);
        },
        .pickChoice = [this](std::string_view name, const std::string& entry) {
            calls_ << "choice " + Q(name) + " " + Q(entry);
        },
        .pickBinding = [this](std::string_view name, int i) { calls_ << QString("binding %1 %2").arg(Q(name)).arg(i); },
    });
    // Makes an action that notes a fixed word. The pointer is kept, not the text, which is enough
    // for the string literals passed below.
    const auto record = [this](const char* what) { return [this, what] { calls_ << what; }; };
    const PageActions actions{
        .showPage = [this](int index) { calls_ << QString("page %1").arg(index); },
        .showPreview = record("preview"),
        .showTryIt = record("try it"),
        .donate = record("donate"),
        .generate = record("generate"),
        .videos = record("videos"),
        .localGuide = record("local guide"),
        .webGuide = record("web guide"),
    };
    builder_ = std::make_unique<PageBuilder>(*binder_, *pictures_, actions, 10, 0);
    host_ = std::make_unique<QWidget>();
    // Only the first page, so that a test can see that controls of other pages are not there yet.
    builder_->buildPage(Page::pge0Menu, host_.get());
}

void BinderTest::cleanup() {
    // Taken down in the reverse order of init(): the builder was given a reference to the binder,
    // so the binder goes last.
    host_.reset();
    builder_.reset();
    binder_.reset();
}

QWidget* BinderTest::page(Page page) const { return Child<QWidget>(host_.get(), PageName(page)); }

// Each control is found by its name once its page is built, and only then;
// it is the widget of that name on its own page.
void BinderTest::everySettingAndBindingHasItsControl() {
    QVERIFY(binder_->control("BComboBox1") == nullptr);  // on a page not built yet
    // From 1, as init() has built page 0.
    for (int i = 1; i < kPageCount; ++i) builder_->buildPage(static_cast<Page>(i), host_.get());

    for (const SettingDescriptor& d : SettingDescriptors()) {
        QWidget* control = binder_->control(d.name);
        QVERIFY2(control, std::string(d.name).c_str());
        QCOMPARE(control->objectName(), Q(d.name));
        QVERIFY2(page(d.page)->isAncestorOf(control), std::string(d.name).c_str());
        // The descriptor's kind decides the widget expected; the last branch takes what is left
        // over, a choice, as a drop-down.
        const bool kindMatches = d.kind == Kind::Switch   ? qobject_cast<Lamp*>(control) != nullptr
                                 : d.kind == Kind::Number ? qobject_cast<StepSpinBox*>(control) != nullptr
                                 : d.kind == Kind::Text   ? qobject_cast<QLineEdit*>(control) != nullptr
                                                          : qobject_cast<QComboBox*>(control) != nullptr;
        QVERIFY2(kindMatches, std::string(d.name).c_str());
    }
    for (const BindingDescriptor& d : BindingDescriptors()) {
        auto* box = qobject_cast<QComboBox*>(binder_->control(d.name));
        QVERIFY2(box, std::string(d.name).c_str());
        QCOMPARE(box->objectName(), Q(d.name));
        QVERIFY2(page(d.page)->isAncestorOf(box), std::string(d.name).c_str());
    }
    // Labels and unknown names are not controls.
    QVERIFY(binder_->control("lbledtLine1") == nullptr);
    QVERIFY(binder_->control("noSuchControl") == nullptr);
}

void BinderTest::userEditsReachTheActionsByName() {
    // Fills the widgets with the defaults first; the typed Z is then reported with the whole line,
    // Quorvane'sZ, not as a single letter.
    binder_->refresh(Settings{});
    // Setting a drop-down's index from code does not send activated, which Qt keeps for the user's
    // pick, so the cases emit it themselves. A choice arrives as its text, a binding as its index.
    const struct {
        const char* control;
        std::function<void(QWidget*)> act;
        QString expected;
    } cases[] = {
        {"ledLEDFlow", [](QWidget* w) { static_cast<Lamp*>(w)->click(); }, "switch ledLEDFlow"},
        {"sedtBrightness", [](QWidget* w) { static_cast<StepSpinBox*>(w)->stepBy(-1); }, "step sedtBrightness -1"},
        {"edtLine1", [](QWidget* w) { QTest::keyClicks(w, "Z"); }, "text edtLine1 Quorvane'sZ"},
        {"cboSaverType", [](QWidget* w) { emit static_cast<QComboBox*>(w)->activated(2); },
         "choice cboSaverType Snow Effect"},
        {"BComboBox64", [](QWidget* w) { emit static_cast<QComboBox*>(w)->activated(3); }, "binding BComboBox64 3"},
        {"imgXboxLogo", [](QWidget* w) { static_cast<PictureButton*>(w)->click(); },
         QString("logo %1").arg(static_cast<int>(Logo::Xbox))},
    };
    for (const auto& c : cases) {
        calls_.clear();
        QWidget* control = Child<QWidget>(page(Page::pge0Menu), c.control);
        QVERIFY(control);
        c.act(control);
        // Exactly one call: an edit reported twice would fail here too.
        QCOMPARE(calls_, QStringList{c.expected});
    }
}

// Every kind of control shows the settings it is given, binding lists
// growing and shrinking with the keyboard keys; a redraw is not an edit.
void BinderTest::refreshDrawsEveryKindOfControl() {
    for (int i = 1; i < kPageCount; ++i) builder_->buildPage(static_cast<Page>(i), host_.get());
    Settings s;
    s.ledLEDFlow = true;
    s.sedtBrightness.value = 20;
    s.edtLine1 = "Hello";
    s.cboSaverType = "Snow Effect";
    // Turns on the keyboard keys, which lengthen the WithKeys lists; the last index below exists
    // only while they are on.
    s.ledKey = true;
    s.BComboBox64.index = 5;
    s.ComboBox10.index = EntryCount(s, Family::WithKeys) - 1;

    // The full settings first, then the defaults on the same widgets, so the lists must also
    // shrink and their index move back from an entry that is gone.
    for (const Settings& shown : {s, Settings{}}) {
        binder_->refresh(shown);
        QCOMPARE(Need<Lamp>(host_.get(), "ledLEDFlow")->lit(), shown.ledLEDFlow);
        QCOMPARE(Need<StepSpinBox>(host_.get(), "sedtBrightness")->value(), shown.sedtBrightness.value);
        QCOMPARE(Need<QLineEdit>(host_.get(), "edtLine1")->text(), Q(shown.edtLine1));
        QCOMPARE(Need<QComboBox>(host_.get(), "cboSaverType")->currentText(), Q(shown.cboSaverType));
        for (const BindingDescriptor& d : BindingDescriptors()) {
            auto* box = Child<QComboBox>(host_.get(), d.name);
            QVERIFY(box);
            QCOMPARE(box->count(), EntryCount(shown, d.family));
            QCOMPARE(box->currentIndex(), (shown.*d.member).index);
            QCOMPARE(box->currentText(), Q(BindingText(shown, shown.*d.member)));
        }
    }
    // Checked once for both redraws, as nothing clears calls_ in between.
    QCOMPARE(calls_, QStringList{});
}

// A screen reader names every control as the player does, whatever it
// shows: a drop-down by its label (with its group where the page has the
// label twice), never by the entry picked, which is its value.
void BinderTest::everyControlIsSpokenByItsLabel() {
    for (int i = 1; i < kPageCount; ++i) builder_->buildPage(static_cast<Page>(i), host_.get());
    Settings s;
    s.BComboBox1.index = 3;
    s.sedtBrightness.value = 20;
    binder_->refresh(s);
    std::vector<std::string_view> names;
    for (const SettingDescriptor& d : SettingDescriptors()) names.push_back(d.name);
    for (const BindingDescriptor& d : BindingDescriptors()) names.push_back(d.name);
    int lists = 0;
    for (std::string_view name : names) {
        QWidget* control = binder_->control(name);
        QVERIFY2(control, std::string(name).c_str());
        const QString label = Q(SpokenName(name));
        QCOMPARE(control->accessibleName(), label);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
        QVERIFY(spoken);
        // Asked again through the accessibility interface, because Qt can make up a name of its
        // own there, and a reader hears that one.
        QCOMPARE(spoken->text(QAccessible::Name), label);
        if (auto* box = qobject_cast<QComboBox*>(control)) {
            ++lists;
            QCOMPARE(spoken->role(), QAccessible::ComboBox);
            QCOMPARE(spoken->text(QAccessible::Value), box->currentText());
        }
    }
    QCOMPARE(lists, 124);  // 123 binding lists and the saver choice
    QAccessibleInterface* fire = QAccessible::queryAccessibleInterface(binder_->control("BComboBox1"));
    QCOMPARE(fire->text(QAccessible::Value), Q(BindingText(s, s.BComboBox1)));
    // Guards the comparison itself: were label and entry the same text, the checks above could not
    // tell them apart.
    QVERIFY(fire->text(QAccessible::Name) != fire->text(QAccessible::Value));
}

void BinderTest::pageButtonsCallTheirActions() {
    // showPage only notes the index, so the menu page stays in place and each button can be looked
    // up on it.
    const struct {
        const char* button;
        const char* expected;
    } cases[] = {
        {"nav0", "page 0"},          {"nav7", "page 7"},
        {"btnPreview", "preview"},   {"btnTryIt", "try it"},      {"btnDonate", "donate"},
        {"btnGenerate", "generate"}, {"btnYoutube", "videos"},
        {"btnManualP", "local guide"}, {"btnManual", "web guide"},
    };
    for (const auto& c : cases) {
        calls_.clear();
        // The base class covers text buttons and picture buttons alike.
        auto* button = Child<QAbstractButton>(page(Page::pge0Menu), c.button);
        QVERIFY(button);
        button->click();
        QCOMPARE(calls_, QStringList{c.expected});
    }
}

}  // namespace padwright
