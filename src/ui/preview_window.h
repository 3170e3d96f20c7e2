// The preview: the exact text Generate would deliver for the current state,
// coloured, with line numbers, find, the script check's problems and the
// lines changed since the script delivered last.
#pragma once

#include <QPlainTextEdit>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "check/tokens.h"
#include "document/preview.h"
#include "generator/frame.h"
#include "text/line_diff.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QSyntaxHighlighter;

namespace padwright {

// Where the preview first opens, as a frame on the screen: beside the main
// window's frame `mainWindow`, to its right where `screen` (the free area of
// the main window's screen) has room for `size`, else to its left, else on
// the screen where it covers the least of the main window. A size larger
// than the screen is cut to it.
QRect PlaceBeside(const QRect& mainWindow, QSize size, const QRect& screen);
inline constexpr int kBesideGap = 8;  // between the two frames

// The script text with line numbers and change marks in its margin.
class ScriptView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ScriptView(QWidget* parent = nullptr);
    void setMarks(std::vector<LineMark> marks);
    const std::vector<LineMark>& marks() const { return marks_; }
    // Lines (from 0) the script check found problems on: their numbers show red.
    void setProblemLines(QSet<int> lines);
    int marginWidth() const;
    // Scrolls so that the line (from 0) is in view, near the top third.
    void showLine(int line);
    // Scrolls so that the selection (a find's match) is in view whole, its
    // line near the top third and the text around it beside it.
    void showSelection();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ScriptMargin;
    void paintMargin(QPaintEvent* event);
    QWidget* margin_;
    std::vector<LineMark> marks_;
    QSet<int> problemLines_;
};

class PreviewWindow : public QWidget {
    Q_OBJECT

public:
    explicit PreviewWindow(QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // Shows what Generate would deliver for the state; `lastCopy` is the
    // text delivered last in this session ("" when none).
    void showScript(const GenerationResult& result, const std::string& lastCopy);

    // The script shown, lines joined by CR LF ("" while refused).
    QString scriptText() const;
    // Why no script is shown ("" when one is).
    QString refusalText() const;
    QString statusText() const;
    QString changeText() const;
    // The check's problems as shown ("LINE:COLUMN: message").
    QStringList problemTexts() const;
    // Lines (from 1) marked as changed since the last copy.
    QList<int> changedLines() const;
    int currentLine() const;  // from 1
    // Whether the status line names the place in the code that wrote the
    // line under the cursor (the box "Code places"); the script is then
    // shown traced.
    bool showsPlaces() const;
    // The place of the line under the cursor ("" when off or unknown).
    QString placeText() const;
    int firstVisibleLine() const;  // from 1
    ScriptView* view() const { return view_; }

signals:
    // The box was ticked or cleared: the script is to be shown again.
    void placesToggled();

public slots:
    void findNext();
    void findPrevious();
    void nextChange();
    void previousChange();
    void focusFind();
    void goToProblem(int row);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setLines(const std::string& text);
    void updateMarks();
    void updateFind();
    void updateStatus();
    void find(bool backwards);
    void stepChange(bool backwards);
    void goToLine(int line, int column = 1);
    void placeBesideMainWindow();

    QStackedWidget* stack_;
    ScriptView* view_;
    QLabel* refusal_;
    QSyntaxHighlighter* colours_;
    QLineEdit* findField_;
    QLabel* findCount_;
    QLabel* changes_;
    QPushButton* previousChange_;
    QPushButton* nextChange_;
    QLabel* status_;
    QCheckBox* places_;
    std::vector<LinePlace> shownPlaces_;  // one per line when traced
    QListWidget* problems_;

    std::string shown_;  // the text on screen (its lines are views into it)
    std::vector<std::string_view> shownLines_;
    std::string lastCopy_;
    std::vector<LineHunk> changeHunks_;
    std::vector<CheckProblem> problemList_;
    bool placed_ = false;
};

}  // namespace padwright
