/*
 * Links widgets to Settings in both directions without writing to Settings itself. A bind call
 * connects a signal that comes from the user to an action and files the widget beside a descriptor
 * or member pointer; refresh() follows those pointers to read the values back. An edit therefore
 * goes out through actions_ and shows once refresh() is called with the result. The event filter
 * and hintText() share hints_, so earlier pointer movement decides what a later tooltip says.
 */
#include "ui/binder.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolTip>
#include <QWidget>
#include <utility>

#include "layout/page_layout.h"
#include "ui/controls.h"
#include "ui/qt_text.h"

namespace padwright {
namespace {

// A long hint as rich text, which the hint window wraps at a readable width.
QString Wrapped(const QString& hint) {
    // A hint of exactly 70 characters stays as it is; at 71 it is put into HTML, so it has to be
    // escaped or a "<" in it would be read as a tag.
    constexpr int kOneLine = 70;
    if (hint.size() <= kOneLine) return hint;
    return "<p style='white-space:normal'>" + hint.toHtmlEscaped() + "</p>";
}

}  // namespace

// endTyping may be left empty, since it is tested before the call; the other actions are called
// untested, and an empty std::function throws.
Binder::Binder(EditActions actions) : actions_(std::move(actions)) {}

void Binder::bind(Lamp* lamp, const SettingDescriptor& d) {
    connect(lamp, &QAbstractButton::clicked, this, [this, name = d.name] { actions_.clickSwitch(name); });
    // std::get throws if the descriptor's member is of another type, so a setting must be bound to
    // the widget of its kind.
    lamps_.push_back({lamp, std::get<bool Settings::*>(d.member)});
    addSetting(lamp, d);
}

void Binder::bind(StepSpinBox* box, const SettingDescriptor& d) {
    connect(box, &StepSpinBox::stepRequested, this,
            [this, name = d.name](int direction) { actions_.stepNumber(name, direction); });
    numbers_.push_back({box, std::get<Number Settings::*>(d.member)});
    addSetting(box, d);
}

// A refused text is put back by the redraw that follows every edit.
void Binder::bind(QLineEdit* edit, const SettingDescriptor& d) {
    // textEdited comes from typing, not from setText(), so refresh() can write the line without
    // starting another edit.
    connect(edit, &QLineEdit::textEdited, this,
            [this, name = d.name](const QString& text) { actions_.setText(name, text.toStdString()); });
    texts_.push_back({edit, std::get<std::string Settings::*>(d.member)});
    addSetting(edit, d);
}

void Binder::bind(QComboBox* box, const SettingDescriptor& d) {
    connect(box, &QComboBox::activated, this, [this, box, name = d.name](int index) {
        actions_.pickChoice(name, box->itemText(index).toStdString());
    });
    choices_.push_back({box, std::get<std::string Settings::*>(d.member)});
    addSetting(box, d);
}

// The lists show no hint of their own: their labels do.
void Binder::bind(QComboBox* box, const BindingDescriptor& d) {
    connect(box, &QComboBox::activated, this,
            [this, name = d.name](int index) { actions_.pickBinding(name, index); });
    // The descriptor's address is kept, so it must outlive the binder. The empty shown list makes
    // the first refresh() with entries fill the box.
    bindings_.push_back({box, &d, {}});
    byName_[d.name] = box;
}

void Binder::bindPicture(PictureButton* button, const ControllerPicture& picture) {
    fixedHints_.insert(button, Q(picture.hint));
    watchHints(button);
    connect(button, &QAbstractButton::clicked, this, [this, logo = picture.logo] { actions_.clickLogo(logo); });
}

void Binder::bindLabel(QLabel* label, std::string_view controlName) {
    const std::string_view hint = HintFor(HintState{}, controlName);
    if (hint.empty()) return;
    fixedHints_.insert(label, Q(hint));
    watchHints(label);
}

void Binder::addSetting(QWidget* control, const SettingDescriptor& d) {
    // The key is a string_view, which copies nothing: the name's characters must live as long as
    // the map.
    byName_[d.name] = control;
    if (IsModelGatedHint(d.name, d.hint)) modelHints_.insert(control);
    // Controls without a gated hint are watched too: their hover events feed hints_, and the
    // filter also handles focus and undo keys.
    watchHints(control);
}

void Binder::watchHints(QWidget* control) {
    control->setAttribute(Qt::WA_Hover);
    control->installEventFilter(this);
}

QWidget* Binder::control(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

void Binder::refresh(const Settings& s) {
    for (const LampView& v : lamps_) v.lamp->setLit(s.*v.member);
    for (const NumberView& v : numbers_) {
        QSignalBlocker block(v.box);
        v.box->setValue((s.*v.member).value);
    }
    for (const TextView& v : texts_) {
        const QString text = Q(s.*v.member);
        // setText() moves the cursor to the end even for equal text, so a line that already
        // matches is left alone while the player types in it.
        if (v.edit->text() != text) v.edit->setText(text);
    }
    for (const ChoiceView& v : choices_) {
        QSignalBlocker block(v.box);
        v.box->setCurrentIndex(v.box->findText(Q(s.*v.member)));
    }
    for (const Family family : {Family::WithKeys, Family::ButtonsOnly}) {
        QStringList entries;
        const int count = EntryCount(s, family);
        entries.reserve(count);
        for (int i = 0; i < count; ++i) entries.append(Q(EntryAt(s, family, i)));
        QStringList& kept = familyEntries_[static_cast<int>(family)];
        if (entries != kept) kept = entries;
    }
    for (BindingView& v : bindings_) {
        QSignalBlocker block(v.box);
        const QStringList& entries = familyEntries_[static_cast<int>(v.descriptor->family)];
        // Filled again only when the entries changed, all at once.
        if (v.shown != entries) {
            v.box->clear();
            v.box->addItems(entries);
            v.shown = entries;
        }
        // Set after the refill, because clear() drops the selection; also needed when only the
        // index changed.
        v.box->setCurrentIndex((s.*v.descriptor->member).index);
    }
}

QString Binder::hintText(const QWidget* control) const {
    if (auto it = fixedHints_.find(control); it != fixedHints_.end()) return *it;
    // The model looks hints up by object name, so a gated control's objectName must be the name
    // the model knows.
    if (modelHints_.contains(control)) return Q(HintFor(hints_, control->objectName().toStdString()));
    return {};
}

bool Binder::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::MouseMove:
            PointerMovedOver(hints_, watched->objectName().toStdString());
            break;
        case QEvent::FocusOut:
            if (qobject_cast<QLineEdit*>(watched) && actions_.endTyping) actions_.endTyping();
            break;
        case QEvent::ShortcutOverride:
            // Undo and redo belong to the window's history, not to a field's
            // own: every edit of a field is already a step of it.
            if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QAbstractSpinBox*>(watched)) {
                auto* key = static_cast<QKeyEvent*>(event);
                // True without accepting the event: the field does not get to claim the key, and
                // Qt goes on to the shortcuts.
                if (IsUndoKey(*key) || IsRedoKey(*key)) return true;
            }
            break;
        case QEvent::ToolTip: {
            auto* widget = qobject_cast<QWidget*>(watched);
            const QString text = widget ? hintText(widget) : QString();
            if (text.isEmpty()) {
                QToolTip::hideText();
                // Ignored, so that Qt offers the request to the parent widget; returning true
                // still keeps the control's own tooltip handling out.
                event->ignore();
            } else {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), Wrapped(text), widget);
            }
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace padwright
