// The window's own controls: lamp switches, spin boxes that only step,
// picture buttons and the validator of the script-name lines.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QPixmap>
#include <QSpinBox>
#include <QValidator>

class QKeyEvent;
class QLineEdit;

namespace padwright {

// A switch drawn as a lamp: lit when on, dark when off. On-by-default
// switches are drawn smaller. The lamp never changes itself on a click: the
// window runs the model's rules and then sets it with setLit(). It is a
// checkable button, checked while lit, so that a screen reader says whether
// it is on.
class Lamp : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(bool lit READ lit)

public:
    Lamp(bool small, QWidget* parent = nullptr);
    bool lit() const { return isChecked(); }
    void setLit(bool on) { setChecked(on); }
    bool isSmall() const { return small_; }
    QSize sizeHint() const override;

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    bool small_;
};

// A number field the user changes only by stepping (spin buttons, Up/Down
// keys, wheel); typing is not possible. Each step is asked of the window,
// which applies the model's step and redraws the value.
class StepSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit StepSpinBox(QWidget* parent = nullptr);
    void stepBy(int steps) override;

signals:
    void stepRequested(int direction);
};

// A button that shows only its picture.
class PictureButton : public QAbstractButton {
    Q_OBJECT

public:
    PictureButton(const QPixmap& picture, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

// A drop-down whose list is made when it first opens. A plain QComboBox
// makes its list at every font change: a list per drop-down, megabytes for
// a window of them. A screen reader names it by its accessible name and
// reads the entry picked as its value (a plain QComboBox on Linux gives the
// entry as its name too).
class PickList : public QComboBox {
public:
    explicit PickList(QWidget* parent = nullptr);
    void showPopup() override;

protected:
    void changeEvent(QEvent* event) override;
};

// The script-name lines: at most 17 characters, printable ASCII without the
// double quote.
class NameValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// Whether a text field takes an undo or redo key itself: only while it holds
// typed text to take back or bring again; otherwise the window's history does.
bool FieldTakesUndoKey(const QLineEdit& field, const QKeyEvent& key);
// The undo and redo keys: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y.
bool IsUndoKey(const QKeyEvent& key);
bool IsRedoKey(const QKeyEvent& key);

}  // namespace padwright
