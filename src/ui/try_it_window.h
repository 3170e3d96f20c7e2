// Try it: the work's script runs on a virtual controller in real time. The
// OLED screen drawn large and sharp, the controller's inputs beside what the
// game receives, a strip of the last seconds, the mods' switches and values
// as the quick toggles and the menu leave them, and the faults with their
// lines. Input from the keys (the key map is shown), the mouse on the drawn
// controller, and a real controller through SDL2. Everything it shows comes
// from the document's trial; the view keeps only what it draws.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "document/document.h"
#include "document/trial.h"
#include "runner/screen.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTimer;

namespace padwright {

class Gamepad;

// The name the trial gives a key of the keyboard ("W", "UP", "ENTER"), or ""
// for a key it does not know.
QString TrialKeyName(int qtKey);

// The 128 by 64 screen at the largest whole scale that fits, each pixel a
// square of the scale's side, with no smoothing.
class OledView : public QWidget {
    Q_OBJECT

public:
    explicit OledView(QWidget* parent = nullptr);
    void showScreen(const runner::Screen& screen);
    // The frame as shown, one image pixel a screen pixel.
    const QImage& frame() const { return frame_; }
    int scale() const;
    // Where the screen's pixels stand in the widget.
    QRect screenRect() const;
    static const QColor kLit;
    static const QColor kDark;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    runner::Screen screen_;
    QImage frame_;
};

// The controller drawn: triggers as bars, sticks as dots, buttons as lamps.
// The inputs' side takes the mouse: a click presses a button while held, a
// right-click holds it until the next; a trigger or stick follows a drag.
class PadView : public QWidget {
    Q_OBJECT

public:
    enum class Side { Inputs, Outputs };
    PadView(Side side, QWidget* parent = nullptr);
    void setTrial(Trial* trial);
    // Where a part stands in the widget (a stick by either of its axes).
    QRect partRect(int input) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Kind { Button, Trigger, Stick };
    struct Part {
        Kind kind;
        int input;      // a stick's X
        int second;     // a stick's Y
        int click;      // a stick's click; -1 for the others
        QRectF box;     // in the drawing's own units
    };
    std::vector<Part> parts() const;
    QTransform toWidget() const;
    std::optional<Part> partAt(const QPointF& at) const;
    void follow(const Part& part, const QPointF& at);
    int value(int input) const;

    Side side_;
    Trial* trial_ = nullptr;
    std::optional<Part> dragged_;
    std::set<int> latched_;  // held by a right-click
};

// The last seconds: one lane for each input that moved, what the controller
// gave shaded, what the game received drawn over it.
class StripView : public QWidget {
    Q_OBJECT

public:
    explicit StripView(QWidget* parent = nullptr);
    void setTrial(const Trial* trial) { trial_ = trial; }
    // The inputs that have a lane now.
    std::vector<int> lanes() const;
    QSize sizeHint() const override { return {560, 150}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Trial* trial_ = nullptr;
};

// The mods' switches and values as the script holds them; the menu's place
// is marked and a row that just changed lights up.
class ModsView : public QWidget {
    Q_OBJECT

public:
    explicit ModsView(QWidget* parent = nullptr);
    void showTrial(const Trial& trial);
    // The rows as shown: "Drop Shot: on", "Edit Hold Time: 131 (100 to 200)".
    QStringList rowTexts() const;
    // The top of the menu's row, or -1 when the menu is closed.
    int menuRowTop() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Row {
        QString heading;  // a heading row when set
        QString label;
        QString value;
        bool lamp = false, on = false, menu = false;
        long changedMs = -1;
    };
    std::vector<Row> rows_;
    long nowMs_ = 0;
};

class TryItWindow : public QWidget {
    Q_OBJECT

public:
    // Reads the document's work; SDL2 by the names given, once shown.
    explicit TryItWindow(const Document& document, QWidget* parent = nullptr,
                         QStringList gamepadLibraries = QStringList());
    ~TryItWindow() override;

    // Runs the work's script as it stands now; the run goes on when the
    // script is the same.
    void reload();
    // Starts the script again from its first cycle.
    void restart();
    // For tests: stop the clock and step by hand.
    void setRealTime(bool on);
    void stepCycles(int cycles);

    const Trial& trial() const { return *trial_; }
    OledView* oled() const { return oled_; }
    PadView* inputsView() const { return inputs_; }
    PadView* outputsView() const { return outputs_; }
    ModsView* modsView() const { return mods_; }
    StripView* strip() const { return strip_; }
    QString noteText() const;
    QString controllerStatus() const;
    QString problemText() const;
    QStringList keyMapTexts() const;
    QStringList boundTexts() const;
    QStringList faultTexts() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab is a key of the controller
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();
    void redrawViews();
    void fillLists();
    void placeBesideMainWindow();

    const Document& document_;
    QStringList gamepadLibraries_;
    std::unique_ptr<Gamepad> gamepad_;
    std::optional<Trial> trial_;
    std::string script_;  // the text the trial runs

    QTimer* timer_;
    QElapsedTimer clock_;
    long cyclesRun_ = 0;
    int ticks_ = 0;
    bool placed_ = false;

    QLabel* note_;
    QLabel* problem_;
    QLabel* time_;
    QLabel* menuState_;
    QLabel* controller_;
    QPushButton* pause_;
    OledView* oled_;
    PadView* inputs_;
    PadView* outputs_;
    StripView* strip_;
    ModsView* mods_;
    QScrollArea* modsScroll_;
    QListWidget* faults_;
    QListWidget* keyMap_;
    QListWidget* bound_;
    QStringList shownFaults_;
};

}  // namespace padwright
