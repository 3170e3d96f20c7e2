/*
 * Draws the custom buttons and turns input into requests. Lamp and StepSpinBox suppress the base
 * class's own reaction, so what they show changes when their owner calls setLit() or setValue().
 * PickList leaves its drop-down view alone until showPopup(), and its screen-reader interface
 * keeps to that. The key tests at the end serve the event filters that choose between a field's
 * undo and the window's.
 */
#include "ui/controls.h"

#include "ui/look.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRadialGradient>

#include "settings/model.h"

namespace padwright {

namespace {
constexpr int kLampSize = 22;
constexpr int kSmallLampSize = 17;
}  // namespace

// Checkable is what makes setLit() work: setChecked() does nothing on a button that is not. small_
// must be set before sizeHint() is called here.
Lamp::Lamp(bool small, QWidget* parent) : QAbstractButton(parent), small_(small) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    setCheckable(true);
}

QSize Lamp::sizeHint() const {
    const int side = small_ ? kSmallLampSize : kLampSize;
    return {side, side};
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);

    // Bezel.
    QLinearGradient bezel(r.topLeft(), r.bottomRight());
    bezel.setColorAt(0, QColor(190, 198, 210));
    bezel.setColorAt(1, QColor(45, 50, 60));
    p.setPen(QPen(QColor(10, 12, 16), 1));
    p.setBrush(bezel);
    p.drawEllipse(r);

    // Glass: bright green with a glow when lit, dark olive when not.
    const QRectF glass = r.adjusted(2.5, 2.5, -2.5, -2.5);
    // The bright spot sits up and left of the middle. A large lamp's glass is 22 - 3 - 5 = 14
    // wide, so the centre shifts by 2.52 each way and the radius is 10.5, which ends the gradient
    // near the lower right edge.
    QRadialGradient g(glass.center() - QPointF(glass.width() * 0.18, glass.height() * 0.18),
                      glass.width() * 0.75);
    if (lit()) {
        g.setColorAt(0, QColor(235, 255, 225));
        g.setColorAt(0.35, QColor(90, 255, 90));
        g.setColorAt(1, QColor(0, 140, 30));
    } else {
        g.setColorAt(0, QColor(80, 88, 82));
        g.setColorAt(0.5, QColor(32, 40, 35));
        g.setColorAt(1, QColor(14, 18, 16));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(glass);
    // An off lamp keeps a light rim so it stands out from the dark page; the
    // lit one differs by brightness too, not only by hue.
    p.setBrush(Qt::NoBrush);
    if (!lit()) {
        p.setPen(QPen(QColor(175, 190, 210), 1.2));
        p.drawEllipse(glass);
    } else {
        p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
        p.drawEllipse(glass.adjusted(-0.5, -0.5, 0.5, 0.5));
    }

    if (hasFocus()) {
        p.setPen(QPen(kFocusYellow, 2));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

StepSpinBox::StepSpinBox(QWidget* parent) : QSpinBox(parent) {
    // Western digits whatever the region: the units beside them are English,
    // and a number and its unit are read in one script.
    setLocale(QLocale::c());
    // Only the inner line is read-only. Making the spin box itself read-only would stop the
    // stepping as well.
    lineEdit()->setReadOnly(true);
    // The pointer may be over the box or its inner line, so both have to pass a right-click on to
    // the parent.
    setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAccelerated(true);
}

// QSpinBox::stepBy() is not called, so the value stays until someone sets it. A jump of several
// steps goes out singly: -3 emits -1 three times, and 0 emits nothing.
void StepSpinBox::stepBy(int steps) {
    const int direction = steps < 0 ? -1 : 1;
    for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) emit stepRequested(direction);
}

PictureButton::PictureButton(const QPixmap& picture, QWidget* parent)
    : QAbstractButton(parent), picture_(picture) {
    setAttribute(Qt::WA_Hover);  // repaint the hover frame
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize PictureButton::sizeHint() const {
    return picture_.deviceIndependentSize().toSize();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPoint offset = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    p.drawPixmap(offset, picture_);
    if (underMouse() || hasFocus()) {
        p.setPen(hasFocus() ? QPen(kFocusYellow, 3) : QPen(QColor(255, 255, 255, 140), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 9, 9);
    }
}

// Never answers Intermediate, so a line edit refuses a bad edit at once, and a paste with one bad
// character as a whole. Empty text is acceptable.
QValidator::State NameValidator::validate(QString& input, int&) const {
    if (input.size() > kNameLineMax) return Invalid;
    // The range test comes before the narrowing cast, which could turn U+0141 into 0x41, an
    // ordinary "A".
    for (QChar c : input)
        if (c.unicode() > 0x7e || !IsAcceptedNameCharacter(static_cast<char>(c.unicode())))
            return Invalid;
    return Acceptable;
}

namespace {

// What a screen reader is told of a drop-down: its name, its entry as the
// value, and that it opens. The list is not asked for, so that it is still
// made only at the first opening.
class SpokenPickList : public QAccessibleWidget {
public:
    explicit SpokenPickList(PickList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return list()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        return s;
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) list()->showPopup();
        else QAccessibleWidget::doAction(action);
    }

private:
    PickList* list() const { return static_cast<PickList*>(widget()); }
};

QAccessibleInterface* SpokenPickLists(const QString& className, QObject* object) {
    // PickList has no Q_OBJECT, so Qt reports it as a QComboBox and only the cast tells it from a
    // plain one. Null leaves the object to Qt's other factories.
    if (className != QLatin1String("QComboBox")) return nullptr;
    auto* list = dynamic_cast<PickList*>(object);
    return list ? new SpokenPickList(list) : nullptr;
}

}  // namespace

PickList::PickList(QWidget* parent) : QComboBox(parent) {
    static const bool installed = (QAccessible::installFactory(SpokenPickLists), true);
    Q_UNUSED(installed);
}

void PickList::showPopup() {
    // changeEvent() keeps font changes from the view, so it gets the current font here, before it
    // is measured and shown.
    view()->setFont(font());
    QComboBox::showPopup();
}

void PickList::changeEvent(QEvent* event) {
    // For a font change QComboBox's handler is passed over, so the layout has to be told here that
    // the size hint may differ.
    if (event->type() != QEvent::FontChange) return QComboBox::changeEvent(event);
    QWidget::changeEvent(event);
    updateGeometry();
}

bool IsUndoKey(const QKeyEvent& key) {
    return key.modifiers() == Qt::ControlModifier && key.key() == Qt::Key_Z;
}

bool IsRedoKey(const QKeyEvent& key) {
    return (key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && key.key() == Qt::Key_Z) ||
           (key.modifiers() == Qt::ControlModifier && key.key() == Qt::Key_Y);
}

bool FieldTakesUndoKey(const QLineEdit& field, const QKeyEvent& key) {
    if (IsUndoKey(key)) return field.isUndoAvailable();
    if (IsRedoKey(key)) return field.isRedoAvailable();
    // Other keys count as the field's, so a filter asking this leaves them alone.
    return true;
}

}  // namespace padwright
