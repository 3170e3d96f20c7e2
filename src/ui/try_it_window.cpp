/*
 * Steps a trial of the document's script in real time and draws its screen, inputs, outputs,
 * history, switches and faults. A timer calls tick(), which turns elapsed time into due cycles,
 * reads the gamepad, steps the trial and redraws on every third tick. Keys reach the trial through
 * the window and the mouse through the inputs' pad, each under its own InputSource. The window
 * owns the one trial; the pads and the strip only point to it, so reload() detaches them before
 * replacing it. Time runs while the window is visible and not paused.
 */
#include "ui/try_it_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "document/preview.h"
#include "document/trial_view.h"
#include "text/line_diff.h"
#include "ui/gamepad.h"
#include "ui/look.h"
#include "ui/preview_window.h"
#include "ui/qt_text.h"

namespace padwright {
namespace {

using runner::kControllerInputs;

// The drawn controller's own units; the widget scales them.
constexpr QSizeF kPadDrawing(kPadDrawingWidth, kPadDrawingHeight);
// The views are drawn every few ticks; the runner steps on every one.
constexpr int kTicksPerFrame = 3;
// How long a row of the mods stays tinted after its value changed, in the trial's time and not the
// clock's.
constexpr long kChangeGlowMs = 1500;

const QColor kPanelBack(12, 18, 28);
const QColor kDim(34, 44, 60);
const QColor kRimColour(90, 112, 146);
const QColor kInputLit(76, 141, 255);
const QColor kOutputLit(0x4f, 0xd1, 0xc5);
const QColor kChanged = kFocusYellow;  // the script changed what the controller gave
const QColor kTextColour(0xdf, 0xe6, 0xf0);

// The keys of the keyboard the trial knows by name.
struct KeyName {
    int qt;
    const char* name;
};
// Several Qt keys may share a name: Qt reports Shift with Tab as Key_Backtab, and both Enter keys
// count as one. Qt's code for Shift, Ctrl or Alt does not tell the sides apart, so either side
// gets the left key's name.
constexpr KeyName kNamedKeys[] = {
    {Qt::Key_Up, "UP"}, {Qt::Key_Down, "DOWN"}, {Qt::Key_Left, "LEFT"}, {Qt::Key_Right, "RIGHT"},
    {Qt::Key_Space, "SPACE"}, {Qt::Key_Tab, "TAB"}, {Qt::Key_Backtab, "TAB"}, {Qt::Key_Return, "ENTER"},
    {Qt::Key_Enter, "ENTER"}, {Qt::Key_Backspace, "BACKSPACE"}, {Qt::Key_Escape, "ESC"},
    {Qt::Key_Shift, "LEFTSHIFT"}, {Qt::Key_Control, "LEFTCTRL"}, {Qt::Key_Alt, "LEFTALT"},
    {Qt::Key_CapsLock, "CAPSLOCK"}, {Qt::Key_Home, "HOME"}, {Qt::Key_Insert, "INSERT"},
    {Qt::Key_Delete, "DELETE"}, {Qt::Key_End, "END"}, {Qt::Key_PageDown, "PAGEDOWN"},
    {Qt::Key_PageUp, "PAGEUP"}, {Qt::Key_F1, "F1"}, {Qt::Key_F2, "F2"}, {Qt::Key_F3, "F3"},
    {Qt::Key_F4, "F4"}, {Qt::Key_F5, "F5"},
};

QString Caption(const std::string& name) { return Q(LampCaption(name)); }

// Leaves its pen and brush set on the painter, so whatever is drawn next has to set its own.
void Lamp(QPainter& p, const QRectF& box, const QString& caption, bool lit, const QColor& colour) {
    p.setPen(QPen(lit ? colour.lighter(130) : kRimColour, 1));
    p.setBrush(lit ? colour : kDim);
    p.drawRoundedRect(box, 4, 4);
    p.setPen(lit ? QColor(8, 12, 20) : kTextColour);
    p.drawText(box, Qt::AlignCenter, caption);
}

QLabel* Heading(std::string_view text, QWidget* parent) {
    auto* label = new HeadingLabel(Q(text), parent);
    return label;
}

// The list takes no focus, because a focused list would use up arrows and letters that the
// window's keyPressEvent() is to hand to the trial.
QListWidget* PlainList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFocusPolicy(Qt::NoFocus);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setWordWrap(true);
    return list;
}

}  // namespace

// Qt's codes for letters and digits run in unbroken order, so the offset from the first gives the
// character: Key_C is 2 past Key_A, hence "C". An empty result means that the trial does not know
// the key, and the key handlers then leave it to Qt.
QString TrialKeyName(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return QString(QChar('A' + (qtKey - Qt::Key_A)));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return QString(QChar('0' + (qtKey - Qt::Key_0)));
    for (const KeyName& k : kNamedKeys)
        if (k.qt == qtKey) return k.name;
    return {};
}

// ---- The screen --------------------------------------------------------------

const QColor OledView::kLit(0xe8, 0xf4, 0xff);
const QColor OledView::kDark(0x05, 0x08, 0x0c);

// The image has one pixel per pixel of the trial's screen and is enlarged only when painted. It is
// filled at once because a new QImage holds undefined pixels until the first showScreen().
OledView::OledView(QWidget* parent) : QWidget(parent), frame_(runner::kScreenWidth, runner::kScreenHeight, QImage::Format_RGB32) {
    setObjectName("oledScreen");
    frame_.fill(kDark);
    // Large at the least: three screen pixels to one.
    setMinimumSize(runner::kScreenWidth * 3 + 8, runner::kScreenHeight * 3 + 8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize OledView::sizeHint() const { return {runner::kScreenWidth * 4 + 16, runner::kScreenHeight * 4 + 16}; }

// An unchanged screen returns early, which spares the repaint, as redrawViews() calls this for
// every drawn frame.
void OledView::showScreen(const runner::Screen& screen) {
    if (screen == screen_) return;
    screen_ = screen;
    for (int y = 0; y < runner::kScreenHeight; ++y) {
        // The cast to QRgb holds because frame_ is Format_RGB32, with 32 bits to a pixel; another
        // format would need another way to write the row.
        auto* row = reinterpret_cast<QRgb*>(frame_.scanLine(y));
        for (int x = 0; x < runner::kScreenWidth; ++x) row[x] = (screen.Lit(x, y) ? kLit : kDark).rgb();
    }
    update();
}

// The largest whole factor that fits both ways with 8 pixels to spare. At the minimum size it is
// exactly 3, since (3w + 8 - 8) / w = 3. It never drops below 1, so the scaled image is never
// empty.
int OledView::scale() const {
    return std::max(1, std::min((width() - 8) / runner::kScreenWidth, (height() - 8) / runner::kScreenHeight));
}

QRect OledView::screenRect() const {
    const QSize size(runner::kScreenWidth * scale(), runner::kScreenHeight * scale());
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void OledView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kPanelBack);
    const QRect screen = screenRect();
    p.setPen(QPen(kRimColour, 1));
    // With a one-pixel pen drawRect reaches one pixel further right and down than the rectangle,
    // so the uneven offsets leave the same two-pixel gap on all four sides.
    p.drawRect(screen.adjusted(-3, -3, 2, 2));
    // Whole steps, each pixel a square: nearest neighbour, no smoothing.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(screen.topLeft(), frame_.scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// ---- The controller ----------------------------------------------------------

PadView::PadView(Side side, QWidget* parent) : QWidget(parent), side_(side) {
    setObjectName(side == Side::Inputs ? "padInputs" : "padOutputs");
    setMinimumSize(kPadDrawing.toSize() * 3 / 4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (side == Side::Inputs) setCursor(Qt::PointingHandCursor);
}

QSize PadView::sizeHint() const { return kPadDrawing.toSize(); }

// Null is allowed and leaves an empty panel. The drag and the held parts are forgotten here
// because they belong to the former trial; this also means that a set dragged_ implies a trial,
// which the move and release handlers rely on. Inputs already given to a trial are not let go by
// this.
void PadView::setTrial(Trial* trial) {
    trial_ = trial;
    dragged_.reset();
    latched_.clear();
    update();
}

// Built anew on each call from the trial's controller family, in the drawing's units. Without a
// trial the PlayStation layout stands in, so that partRect() still has something to measure.
std::vector<PadView::Part> PadView::parts() const {
    std::vector<Part> list;
    const runner::Family family = trial_ ? trial_->family() : runner::Family::PlayStation;
    for (const DrawnPart& d : DrawnParts(family)) {
        const Kind kind = d.kind == DrawnKind::Stick ? Kind::Stick : d.kind == DrawnKind::Trigger ? Kind::Trigger : Kind::Button;
        list.push_back({kind, d.input, d.second, d.click, QRectF(d.x, d.y, d.width, d.height)});
    }
    return list;
}

// Fits the whole drawing at one scale and centres it. Were the drawing 400 by 200 in a widget of
// 800 by 600, the scale would be 2 and the offsets 0 and 100. The translation comes first in the
// code, so points are scaled and then moved by widget pixels.
QTransform PadView::toWidget() const {
    const double s = std::min(width() / kPadDrawing.width(), height() / kPadDrawing.height());
    QTransform t;
    t.translate((width() - kPadDrawing.width() * s) / 2, (height() - kPadDrawing.height() * s) / 2);
    t.scale(s, s);
    return t;
}

// A stick is found by either of its two axes, but not by its click. An input that no part has
// gives an empty rectangle.
QRect PadView::partRect(int input) const {
    for (const Part& part : parts())
        if (part.input == input || part.second == input) return toWidget().mapRect(part.box).toAlignedRect();
    return {};
}

int PadView::value(int input) const {
    if (!trial_) return 0;
    return side_ == Side::Inputs ? trial_->Input(input) : trial_->Output(input);
}

void PadView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kPanelBack);
    if (!trial_) return;
    // From here on everything is in the drawing's units, the font's pixel size and the pen widths
    // included, so text and lines grow with the controller.
    p.setTransform(toWidget());
    QFont font = p.font();
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    const QColor lit = side_ == Side::Inputs ? kInputLit : kOutputLit;
    // On the outputs' side, a part the script changed shows in yellow.
    const auto colourOf = [&](int input) {
        // The inputs' side always keeps its own colour; the comparison counts only for the
        // outputs.
        return side_ == Side::Outputs && trial_->Output(input) != trial_->Input(input) ? kChanged : lit;
    };
    for (const Part& part : parts()) {
        const QString caption = Caption(trial_->InputName(part.input));
        switch (part.kind) {
            case Kind::Button: Lamp(p, part.box, caption, value(part.input) != 0, colourOf(part.input)); break;
            case Kind::Trigger: {
                const int v = value(part.input);
                p.setPen(QPen(kRimColour, 1));
                p.setBrush(kDim);
                p.drawRoundedRect(part.box, 3, 3);
                QRectF fill = part.box.adjusted(1, 1, -1, -1);
                // The bar is the box less one unit on each side, times the value: a box 100 wide
                // has 98 to fill, so a value of 50 draws 49.
                fill.setWidth(fill.width() * v / 100.0);
                p.fillRect(fill, colourOf(part.input));
                p.setPen(kTextColour);
                p.drawText(part.box, Qt::AlignCenter, QString("%1  %2").arg(caption).arg(v));
                break;
            }
            case Kind::Stick: {
                const QRectF circle = part.box;
                const bool clicked = value(part.click) != 0;
                // The click shows as a thicker ring, coloured by whether the click itself was
                // changed; the dot is judged separately by the axes.
                p.setPen(QPen(clicked ? colourOf(part.click) : kRimColour, clicked ? 3 : 1));
                p.setBrush(kDim);
                p.drawEllipse(circle);
                p.setPen(QPen(kRimColour, 0.5));
                p.drawLine(QPointF(circle.left(), circle.center().y()), QPointF(circle.right(), circle.center().y()));
                p.drawLine(QPointF(circle.center().x(), circle.top()), QPointF(circle.center().x(), circle.bottom()));
                const int x = value(part.input), y = value(part.second);
                // An axis runs from -100 to 100 across the circle, with positive y downwards. In a
                // circle 80 wide, x = 50 puts the dot 50 / 100 * 80 / 2 = 20 to the right of the
                // centre.
                const QPointF dot(circle.center().x() + x / 100.0 * circle.width() / 2,
                                  circle.center().y() + y / 100.0 * circle.height() / 2);
                // The dot stands for both axes at once, so a change to either one colours it.
                const bool changed = side_ == Side::Outputs && (trial_->Output(part.input) != trial_->Input(part.input) ||
                                                                trial_->Output(part.second) != trial_->Input(part.second));
                p.setPen(Qt::NoPen);
                p.setBrush(changed ? kChanged : lit);
                p.drawEllipse(dot, 6, 6);
                p.setPen(kTextColour);
                const QString stick = Caption(trial_->InputName(part.click));
                p.drawText(QRectF(circle.left() - 20, circle.bottom() + 2, circle.width() + 40, 14), Qt::AlignCenter,
                           QString("%1  %2, %3").arg(stick).arg(x).arg(y));
                break;
            }
        }
    }
}

// The point is taken back into the drawing's units and may miss a box by 2 of them. Where boxes
// come that close together, the earlier one in parts() wins.
std::optional<PadView::Part> PadView::partAt(const QPointF& at) const {
    const QPointF inDrawing = toWidget().inverted().map(at);
    for (const Part& part : parts())
        if (part.box.adjusted(-2, -2, 2, 2).contains(inDrawing)) return part;
    return std::nullopt;
}

// A trigger by how far along its bar, a stick by where in its circle.
void PadView::follow(const Part& part, const QPointF& at) {
    // The same inverse mapping as in partAt(), so a part follows the mouse alike at every size of
    // the widget.
    const QPointF d = toWidget().inverted().map(at);
    const auto along = [](double from, double length, double where) { return (where - from) / length; };
    switch (part.kind) {
        // A button has no in-between: wherever it is pressed, it is fully down.
        case Kind::Button: trial_->SetInput(InputSource::Screen, part.input, 100); break;
        case Kind::Trigger:
            trial_->SetInput(InputSource::Screen, part.input,
                             static_cast<int>(std::lround(100 * along(part.box.left(), part.box.width(), d.x()))));
            break;
        case Kind::Stick:
            // The share of the circle's width becomes -100 to 100. With the box from 10 to 90, a
            // click at x = 70 is 0.75 along, and 200 * 0.75 - 100 gives 50.
            trial_->SetInput(InputSource::Screen, part.input,
                             static_cast<int>(std::lround(200 * along(part.box.left(), part.box.width(), d.x()) - 100)));
            trial_->SetInput(InputSource::Screen, part.second,
                             static_cast<int>(std::lround(200 * along(part.box.top(), part.box.height(), d.y()) - 100)));
            break;
    }
    update();
}

// Only the inputs' side reacts; the outputs are what the script makes of them. Left presses last
// until release, right presses until the next click on the same part.
void PadView::mousePressEvent(QMouseEvent* event) {
    if (side_ != Side::Inputs || !trial_) return;
    const std::optional<Part> part = partAt(event->position());
    if (!part) return;
    if (event->button() == Qt::RightButton) {
        // A right-click holds the part where it is clicked, or lets it go.
        if (latched_.erase(part->input)) {
            trial_->SetInput(InputSource::Screen, part->input, 0);
            if (part->kind == Kind::Stick) trial_->SetInput(InputSource::Screen, part->second, 0);
            update();
        } else {
            latched_.insert(part->input);
            follow(*part, event->position());
        }
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // A left press takes over a part that a right-click held, so releasing the button lets it go
    // for good.
    latched_.erase(part->input);
    dragged_ = *part;
    follow(*part, event->position());
}

void PadView::mouseMoveEvent(QMouseEvent* event) {
    // A button's value does not depend on the position, so there is nothing to follow. The drag
    // goes on outside the part's box, because dragged_ and not partAt() decides which part moves.
    if (dragged_ && dragged_->kind != Kind::Button) follow(*dragged_, event->position());
}

void PadView::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button in the middle of a drag must not end it.
    if (!dragged_ || event->button() != Qt::LeftButton) return;
    trial_->SetInput(InputSource::Screen, dragged_->input, 0);
    if (dragged_->kind == Kind::Stick) trial_->SetInput(InputSource::Screen, dragged_->second, 0);
    dragged_.reset();
    update();
}

// ---- The strip ---------------------------------------------------------------

StripView::StripView(QWidget* parent) : QWidget(parent) {
    setObjectName("strip");
    setMinimumHeight(90);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Keeps the first moved inputs that fit, 18 pixels to a lane and at least one lane however low the
// widget is. At the minimum height of 90 that makes (90 - 4) / 18 = 4 lanes. The 18 must match
// kLane in paintEvent().
std::vector<int> StripView::lanes() const {
    if (!trial_) return {};
    std::vector<int> list = MovedInputs(*trial_);
    list.resize(std::min(list.size(), static_cast<std::size_t>(std::max(1, (height() - 4) / 18))));
    return list;
}

void StripView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kPanelBack);
    if (!trial_) return;
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    const std::vector<int> shown = lanes();
    constexpr int kLabel = 92, kLane = 18;
    const QRect plot(kLabel, 2, width() - kLabel - 6, height() - 4);
    const auto& history = trial_->history();
    // The number of cycles that fill the plot's width; the max() avoids a division by zero.
    const long capacity = Trial::kHistoryMs / std::max(1, trial_->cycleMs());
    const double step = static_cast<double>(plot.width()) / static_cast<double>(capacity);
    // The newest cycle sits at the right edge and older ones run to the left. With 600 pixels for
    // 600 cycles, a history of 150 starts 150 pixels left of that edge, and the rest of the plot
    // stays empty.
    const double start = plot.right() - step * static_cast<double>(history.size());
    // Seconds ago, marked.
    p.setPen(QPen(kDim, 1));
    for (long s = 0; s <= Trial::kHistoryMs / 1000; ++s) {
        const double x = plot.right() - plot.width() * (s * 1000.0 / Trial::kHistoryMs);
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    if (shown.empty()) {
        p.setPen(kTextColour);
        p.drawText(plot, Qt::AlignCenter, Q(kStripEmpty));
    }
    for (std::size_t lane = 0; lane < shown.size(); ++lane) {
        const int id = shown[lane];
        const QRectF row(plot.left(), plot.top() + static_cast<double>(lane) * kLane, plot.width(), kLane - 3);
        p.setPen(kTextColour);
        p.drawText(QRectF(4, row.top(), kLabel - 8, row.height()), Qt::AlignVCenter | Qt::AlignLeft, Q(trial_->InputName(id)));
        const bool stick = runner::IsStickAxis(id);
        // A stick's lane has zero in the middle and positive values upwards, for both axes; other
        // inputs rise from the lane's bottom. In a lane 15 high, 100 lies 7.5 above the middle for
        // a stick and at the very top for a trigger.
        const auto yOf = [&](int v) {
            return stick ? row.center().y() - v / 100.0 * row.height() / 2 : row.bottom() - v / 100.0 * row.height();
        };
        // What the controller gave, shaded.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kInputLit.red(), kInputLit.green(), kInputLit.blue(), 90));
        for (std::size_t i = 0; i < history.size(); ++i) {
            const int v = history[i].inputs[id];
            if (v == 0) continue;
            const double x = start + step * static_cast<double>(i);
            const double base = stick ? row.center().y() : row.bottom();
            // The bar spans from zero to the value, and min() picks its top edge because a stick's
            // negative values lie below the middle. It is at least a pixel wide, so short presses
            // stay visible when a cycle takes less than that.
            p.drawRect(QRectF(x, std::min(base, yOf(v)), std::max(step, 1.0), std::abs(yOf(v) - base)));
        }
        // What the game received, over it.
        QPainterPath out;
        for (std::size_t i = 0; i < history.size(); ++i) {
            const QPointF point(start + step * static_cast<double>(i), yOf(history[i].outputs[id]));
            if (i == 0) out.moveTo(point);
            else out.lineTo(point);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kOutputLit, 1.5));
        p.drawPath(out);
    }
}

// ---- The mods ----------------------------------------------------------------

ModsView::ModsView(QWidget* parent) : QWidget(parent) { setObjectName("mods"); }

// Builds the rows afresh from the trial and carries over only the times of change from the rows
// before. The trial is read here and not kept, so paintEvent() needs nothing but rows_ and nowMs_.
void ModsView::showTrial(const Trial& trial) {
    std::vector<Row> rows;
    const std::optional<Trial::MenuPlace> place = trial.menuPlace();
    const std::vector<ModSwitchState> switches = trial.switches();
    const std::vector<ModValueState> values = trial.values();
    const auto heading = [&](std::string_view text) {
        Row r;
        r.heading = Q(text);
        rows.push_back(r);
    };
    // Two passes over the same switches put the quick toggles above those of the menu. A heading
    // is added with the first switch of its group, so an empty group has none.
    for (int quick : {1, 0}) {
        bool headed = false;
        for (std::size_t i = 0; i < switches.size(); ++i) {
            if (switches[i].quickToggle != static_cast<bool>(quick)) continue;
            if (!headed) heading(quick ? kQuickTogglesHeading : kMenuSwitchesHeading);
            headed = true;
            Row r;
            r.label = Q(switches[i].label);
            r.value = Q(SwitchStateText(switches[i]));
            r.lamp = true;
            r.on = switches[i].on;
            // The menu's place counts in the whole list of switches, not in the rows shown, so it
            // is compared with i. On a page of values the same number means a value, hence the
            // check of onValues.
            r.menu = place && !place->onValues && place->row == i;
            rows.push_back(r);
        }
    }
    if (!values.empty()) heading(kMenuValuesHeading);
    for (std::size_t i = 0; i < values.size(); ++i) {
        Row r;
        r.label = Q(values[i].label);
        r.value = Q(ValueStateText(values[i]));
        r.menu = place && place->onValues && place->row == i;
        rows.push_back(r);
    }
    if (rows.empty()) heading(kNoModsHeading);
    // A row keeps the time it last changed.
    const bool sameRows = rows.size() == rows_.size() &&
                          std::equal(rows.begin(), rows.end(), rows_.begin(), [](const Row& a, const Row& b) {
                              return a.label == b.label && a.heading == b.heading;
                          });
    for (std::size_t i = 0; sameRows && i < rows.size(); ++i)
        rows[i].changedMs = rows[i].value != rows_[i].value ? trial.timeMs() : rows_[i].changedMs;
    // Compared before rows_ is overwritten. sizeHint() depends on the number of rows, so the
    // scroll area has to hear when it changes.
    const bool resized = rows.size() != rows_.size();
    rows_ = std::move(rows);
    nowMs_ = trial.timeMs();
    if (resized) updateGeometry();
    update();
}

QStringList ModsView::rowTexts() const {
    QStringList texts;
    for (const Row& r : rows_)
        if (r.heading.isEmpty()) texts << r.label + ": " + r.value;
    return texts;
}

// The height of a row in pixels, shared by menuRowTop(), sizeHint() and paintEvent(), which have
// to agree on where a row lies. The 9 that redrawViews() adds is half of it.
constexpr int kModRow = 18;

// Returns -1 when no row is the menu's current one, and redrawViews() then leaves the scrolling
// alone.
int ModsView::menuRowTop() const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].menu) return static_cast<int>(i) * kModRow;
    return -1;
}

QSize ModsView::sizeHint() const { return {420, static_cast<int>(rows_.size()) * kModRow + 4}; }

void ModsView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kPanelBack);
    QFont font = p.font();
    font.setPixelSize(11);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        const QRect row(0, static_cast<int>(i) * kModRow, width(), kModRow);
        // Rows outside the area to repaint are skipped, which saves work on a long list of which
        // little is in view.
        if (!event->rect().intersects(row)) continue;
        font.setBold(!r.heading.isEmpty());
        p.setFont(font);
        if (!r.heading.isEmpty()) {
            p.setPen(kFocusYellow);
            p.drawText(row.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, r.heading);
            continue;
        }
        // A value that changed at 4000 ms is tinted up to 5499. The menu's row is filled after
        // this, so its blue covers the tint.
        if (r.changedMs >= 0 && nowMs_ - r.changedMs < kChangeGlowMs) p.fillRect(row, QColor(80, 70, 20));
        if (r.menu) {
            p.fillRect(row, QColor(36, 64, 112));
            p.setPen(kFocusYellow);
            p.drawText(QRect(row.left() + 4, row.top(), 14, row.height()), Qt::AlignCenter, QString::fromUtf8("\u25b6"));
        }
        if (r.lamp) {
            p.setPen(QPen(kRimColour, 1));
            p.setBrush(r.on ? kOutputLit : kDim);
            p.drawEllipse(QPointF(row.left() + 26, row.center().y() + 0.5), 5, 5);
        }
        p.setPen(kTextColour);
        p.drawText(row.adjusted(38, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, r.label);
        p.drawText(row.adjusted(38, 0, -8, 0), Qt::AlignVCenter | Qt::AlignRight, r.value);
    }
}

// ---- The window --------------------------------------------------------------

TryItWindow::TryItWindow(const Document& document, QWidget* parent, QStringList gamepadLibraries)
    : QWidget(parent, Qt::Window), document_(document),
      gamepadLibraries_(gamepadLibraries.isEmpty() ? Gamepad::DefaultLibraries() : std::move(gamepadLibraries)) {
    setObjectName("TryItWindow");
    setWindowTitle(Q(kTryItTitle));
    resize(1240, 820);
    // The window itself must be able to hold the keyboard focus, since its own key handlers feed
    // the trial.
    setFocusPolicy(Qt::StrongFocus);
    // Dark, as the drawn parts are.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(18, 24, 36));
    colours.setColor(QPalette::WindowText, kTextColour);
    colours.setColor(QPalette::Base, kPanelBack);
    colours.setColor(QPalette::Text, kTextColour);
    colours.setColor(QPalette::Button, kDim);
    colours.setColor(QPalette::ButtonText, kTextColour);
    setPalette(colours);
    setAutoFillBackground(true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(10, 8, 10, 10);
    root->setSpacing(6);

    auto* top = new QHBoxLayout;
    note_ = new QLabel(Q(kTrialNote), this);
    note_->setObjectName("trialNote");
    note_->setWordWrap(true);
    SetLabelRole(note_, "note");
    top->addWidget(note_, 1);
    time_ = new QLabel(this);
    time_->setObjectName("trialTime");
    time_->setMinimumWidth(110);
    top->addWidget(time_);
    pause_ = new QPushButton(Q(kPauseButton), this);
    pause_->setObjectName("btnPause");
    pause_->setCheckable(true);
    // Without focus the button cannot take Space from the trial; the restart button and the lists
    // are set the same way.
    pause_->setFocusPolicy(Qt::NoFocus);
    pause_->setToolTip(Q(kPauseTooltip));
    connect(pause_, &QPushButton::toggled, this, [this](bool paused) {
        setRealTime(!paused);
        pause_->setText(Q(paused ? kGoOnButton : kPauseButton));
    });
    top->addWidget(pause_);
    auto* restart = new QPushButton(Q(kRestartButton), this);
    restart->setObjectName("btnRestart");
    restart->setFocusPolicy(Qt::NoFocus);
    restart->setToolTip(Q(kRestartTooltip));
    connect(restart, &QPushButton::clicked, this, &TryItWindow::restart);
    top->addWidget(restart);
    root->addLayout(top);

    problem_ = new QLabel(this);
    problem_->setObjectName("trialProblem");
    problem_->setWordWrap(true);
    SetTextColor(problem_, QColor(0xff, 0x8a, 0x80));
    problem_->hide();
    root->addWidget(problem_);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(Heading(kOledHeading, this));
    oled_ = new OledView(this);
    left->addWidget(oled_);
    menuState_ = new QLabel(this);
    menuState_->setObjectName("menuState");
    left->addWidget(menuState_);
    left->addWidget(Heading(kFaultsHeading, this));
    faults_ = PlainList(this, "faults");
    faults_->setMaximumHeight(120);
    left->addWidget(faults_);
    left->addWidget(Heading(kModsHeading, this));
    // Made without a parent, because the scroll area takes ownership in setWidget().
    mods_ = new ModsView;
    modsScroll_ = new QScrollArea(this);
    modsScroll_->setWidget(mods_);
    modsScroll_->setWidgetResizable(true);
    modsScroll_->setFocusPolicy(Qt::NoFocus);
    left->addWidget(modsScroll_, 1);
    columns->addLayout(left, 5);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    auto* pads = new QHBoxLayout;
    // Each tuple pairs a side and its heading with the address of the member to fill, so one loop
    // body builds both columns.
    for (auto [side, title, slot] : {std::tuple{PadView::Side::Inputs, kInputsHeading, &inputs_},
                                     std::tuple{PadView::Side::Outputs, kOutputsHeading, &outputs_}}) {
        auto* column = new QVBoxLayout;
        column->addWidget(Heading(title, this));
        *slot = new PadView(side, this);
        column->addWidget(*slot, 1);
        pads->addLayout(column);
    }
    right->addLayout(pads, 3);
    auto* hint = new QLabel(Q(kPadHint), this);
    hint->setWordWrap(true);
    SetLabelRole(hint, "note");
    right->addWidget(hint);
    right->addWidget(Heading(kStripHeading, this));
    strip_ = new StripView(this);
    right->addWidget(strip_, 2);
    controller_ = new QLabel(this);
    controller_->setObjectName("controllerStatus");
    controller_->setWordWrap(true);
    right->addWidget(controller_);
    auto* lists = new QHBoxLayout;
    for (auto [title, name, slot] : {std::tuple{kKeysHeading, "keyMap", &keyMap_}, std::tuple{kBoundHeading, "boundButtons", &bound_}}) {
        auto* column = new QVBoxLayout;
        column->addWidget(Heading(title, this));
        *slot = PlainList(this, name);
        column->addWidget(*slot, 1);
        lists->addLayout(column, name == std::string_view("keyMap") ? 2 : 3);
    }
    right->addLayout(lists, 3);
    columns->addLayout(right, 6);
    root->addLayout(columns, 1);

    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &TryItWindow::tick);
    // Comes last because it fills the widgets made above. It also creates the trial, which tick(),
    // the key handlers and the views' updates use without checking. The timer is not started here
    // but when the window is shown.
    reload();
}

// Defined here, where Gamepad is a complete type, as destroying gamepad_ requires.
TryItWindow::~TryItWindow() = default;

// Takes the document's current script, but keeps the running trial with its time and state if the
// script would run the same. A script that could not be generated counts as empty text.
void TryItWindow::reload() {
    const GenerationResult result = document_.script();
    const std::string text = result.ok() ? std::string(result.delivered()) : std::string();
    // The creation line's time stamp is no change of the script.
    if (trial_ && RunsTheSame(script_, text)) return;
    script_ = text;
    // emplace() destroys the old trial, so the views that point to it are detached first and
    // attached again to the new one.
    inputs_->setTrial(nullptr);
    outputs_->setTrial(nullptr);
    strip_->setTrial(nullptr);
    trial_.emplace(document_.trial());
    inputs_->setTrial(&*trial_);
    outputs_->setTrial(&*trial_);
    strip_->setTrial(&*trial_);
    problem_->setText(Q(trial_->problem()));
    problem_->setVisible(!trial_->running());
    shownFaults_.clear();
    faults_->clear();
    faults_->addItem(Q(kNoFaults));
    fillLists();
    // The clock and the count go back together. If 5000 cycles stayed counted against a fresh
    // clock, tick() would do nothing until 5000 more had come due.
    clock_.restart();
    cyclesRun_ = 0;
    redrawViews();
}

void TryItWindow::restart() {
    // reload() returns early for a script that runs the same as the kept one, so the kept text is
    // emptied to get past that check.
    script_.clear();
    reload();
}

void TryItWindow::fillLists() {
    keyMap_->clear();
    for (const KeyMapLine& line : trial_->KeyMapLines())
        keyMap_->addItem(Q(KeyMapLineText(line)));
    bound_->clear();
    for (const BoundButton& b : trial_->boundButtons())
        bound_->addItem(Q(BoundButtonLine(b)));
}

// Going on starts from a fresh clock, so the time spent paused or hidden is not made up for. Asked
// for while the window is hidden, it stops the timer instead; showEvent() starts it later.
void TryItWindow::setRealTime(bool on) {
    if (on && isVisible()) {
        clock_.restart();
        cyclesRun_ = 0;
        timer_->start(trial_->cycleMs());
    } else {
        timer_->stop();
    }
}

// Steps without regard to the clock or the timer and leaves cyclesRun_ alone, so real-time pacing
// is unaffected. The views are drawn once, after the last step.
void TryItWindow::stepCycles(int cycles) {
    for (int i = 0; i < cycles; ++i) trial_->Step();
    redrawViews();
}

// Timer ticks may come late or be dropped, so the cycles to run come from the elapsed time. With
// 10 ms cycles, 57 ms make 5 due; if 3 have run, this tick runs 2.
void TryItWindow::tick() {
    const long due = clock_.elapsed() / std::max(1, trial_->cycleMs());
    // After a long stall the oldest cycles are dropped instead of being run in a burst. Were the
    // limit 50, with 500 due and 100 run, the count would jump to 450 and the last 50 would run.
    if (due - cyclesRun_ > kMostCyclesAtOnce) cyclesRun_ = due - kMostCyclesAtOnce;
    // Read once and before the steps, so the cycles of this tick already see the controller's new
    // state. With nothing due, the reading would serve no step.
    if (due > cyclesRun_ && gamepad_) gamepad_->read(*trial_);
    for (; cyclesRun_ < due; ++cyclesRun_) trial_->Step();
    if (++ticks_ % kTicksPerFrame == 0) redrawViews();
}

void TryItWindow::redrawViews() {
    const Trial& t = *trial_;
    oled_->showScreen(t.screen());
    inputs_->update();
    outputs_->update();
    strip_->update();
    mods_->showTrial(t);
    // Keeps the menu's current row in view as the player moves through the menu: it scrolls to the
    // middle of the row with 40 pixels to spare above and below.
    if (const int top = mods_->menuRowTop(); top >= 0) modsScroll_->ensureVisible(0, top + 9, 0, 40);
    time_->setText(Q(TrialTimeText(t.timeMs())));
    menuState_->setText(Q(MenuStateText(t)));
    controller_->setText(gamepad_ ? gamepad_->status() : QString());
    QStringList faults;
    for (const TrialFault& f : t.faults()) faults << Q(f.text) + (f.lineText.empty() ? QString() : "\n      " + Q(f.lineText));
    // The list is rebuilt only when the faults differ; clearing it on every frame would lose the
    // place the player has scrolled to.
    if (faults != shownFaults_) {
        shownFaults_ = faults;
        faults_->clear();
        if (faults.isEmpty()) faults_->addItem(Q(kNoFaults));
        faults_->addItems(faults);
    }
}

QString TryItWindow::noteText() const { return note_->text(); }
QString TryItWindow::controllerStatus() const { return controller_->text(); }
QString TryItWindow::problemText() const { return trial_->running() ? QString() : problem_->text(); }

QStringList TryItWindow::keyMapTexts() const {
    QStringList texts;
    for (int i = 0; i < keyMap_->count(); ++i) texts << keyMap_->item(i)->text();
    return texts;
}

QStringList TryItWindow::boundTexts() const {
    QStringList texts;
    for (int i = 0; i < bound_->count(); ++i) texts << bound_->item(i)->text();
    return texts;
}

// Comes from the kept faults and not from the list's items, so it is empty without faults, where
// the list shows a line saying so.
QStringList TryItWindow::faultTexts() const { return shownFaults_; }

// Keys go to the trial; a key held as the window loses the keyboard is let go.
void TryItWindow::keyPressEvent(QKeyEvent* event) {
    const QString name = TrialKeyName(event->key());
    if (name.isEmpty()) return QWidget::keyPressEvent(event);
    // A held key repeats, but for the trial it went down once. The repeat is still accepted, so it
    // does not travel on to a parent.
    if (!event->isAutoRepeat()) trial_->KeyDown(name.toStdString());
    event->accept();
}

void TryItWindow::keyReleaseEvent(QKeyEvent* event) {
    const QString name = TrialKeyName(event->key());
    if (name.isEmpty()) return QWidget::keyReleaseEvent(event);
    // Some systems send a release with each repeat; passing those on would make a held key flicker
    // in the trial.
    if (!event->isAutoRepeat()) trial_->KeyUp(name.toStdString());
    event->accept();
}

bool TryItWindow::event(QEvent* event) {
    // Shortcuts of the keys the controller uses do not take them away.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the key as an ordinary press. Plain S thus
        // reaches the trial even if S is a shortcut, while Ctrl+S stays one.
        if (!TrialKeyName(key->key()).isEmpty() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            event->accept();
            return true;
        }
    }
    // The release of a held key would go to another window and never arrive here. Parts held by
    // the mouse and the controller stay as they are.
    if (event->type() == QEvent::WindowDeactivate) trial_->ReleaseAll(InputSource::Keys);
    return QWidget::event(event);
}

void TryItWindow::showEvent(QShowEvent* event) {
    // SDL2 is loaded once the view first opens.
    if (!gamepad_) gamepad_ = std::make_unique<Gamepad>(gamepadLibraries_);
    // Placed on the first showing only; later ones keep the spot to which the player has moved the
    // window.
    if (!placed_) {
        placed_ = true;
        placeBesideMainWindow();
    }
    QWidget::showEvent(event);
    // A trial paused before the window was hidden stays paused when it is shown again.
    if (!pause_->isChecked()) setRealTime(true);
    redrawViews();
}

void TryItWindow::hideEvent(QHideEvent* event) {
    // Time stops first, then all three sources let go, so the trial does not go on with a stick or
    // key held from before.
    timer_->stop();
    for (InputSource source : {InputSource::Keys, InputSource::Screen, InputSource::Controller}) trial_->ReleaseAll(source);
    inputs_->setTrial(&*trial_);  // nothing held by the mouse either
    if (gamepad_) gamepad_->close();
    QWidget::hideEvent(event);
}

void TryItWindow::placeBesideMainWindow() {
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main || !main->screen()) return;
    // The title bar and borders of the main window stand in for this window's own. If they add 16
    // by 39, a window of 1240 by 820 asks PlaceBeside() for 1256 by 859.
    const QSize frame = main->frameGeometry().size() - main->geometry().size();
    const QRect place = PlaceBeside(main->frameGeometry(), size() + frame, main->screen()->availableGeometry());
    // resize() counts without the frame, so its share is taken off again, while move() places the
    // frame's corner and takes the point as it is.
    resize(place.size() - frame);
    move(place.topLeft());
}

}  // namespace padwright
