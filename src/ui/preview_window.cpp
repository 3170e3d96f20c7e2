#include "ui/preview_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QStackedWidget>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

#include "check/script_check.h"
#include "document/script_places.h"
#include "ui/qt_text.h"

namespace padwright {
namespace {

// A fresh object on each call, returned without a copy since QSettings cannot be copied. A value
// set on the temporary is written out when it is destroyed at the end of the statement.
QSettings Store() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "Padwright", "Padwright"); }

// Colours of the script: comments, strings, numbers, keywords, the adapter's
// built-ins and the script's own combos and functions.
class ScriptColours : public QSyntaxHighlighter {
public:
    // Builds one format per entry of kColourLooks up front. formatOf indexes this array by the
    // enum's value, so the table must keep the order of ScriptColour. Entry 0 also serves as the
    // view's plain text colour.
    explicit ScriptColours(QTextDocument* document) : QSyntaxHighlighter(document) {
        for (std::size_t i = 0; i < std::size(kColourLooks); ++i) {
            formats_[i].setForeground(QColor(Q(kColourLooks[i].rgb)));
            if (kColourLooks[i].bold) formats_[i].setFontWeight(QFont::Bold);
        }
    }

    // The script's own combos and functions; recolours when they change.
    void setOwnNames(OwnNames names) {
        // Recolouring runs over the whole document, so equal names return early. After an ordinary
        // edit Qt recolours the touched lines by itself.
        if (names == own_names_) return;
        own_names_ = std::move(names);
        rehighlight();
    }

protected:
    // Called by Qt for one line at a time. The line goes to ColourLine as UTF-8, but the words
    // come back with UTF-16 positions, which is what setFormat counts in; byte offsets would drift
    // after the first non-ASCII character.
    void highlightBlock(const QString& text) override {
        const QByteArray bytes = text.toUtf8();
        const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        const LineColours colours = ColourLine(view, own_names_, previousBlockState() == 1);
        for (const ColouredWord& w : colours.words) setFormat(w.utf16Start, w.utf16Length, *formatOf(w.colour));
        // State 1 means the line ends inside a comment. When the state differs from before, Qt
        // goes on to recolour the next line, so opening or closing a comment spreads as far as it
        // has to. The first line sees -1 as its previous state and so starts outside a comment.
        setCurrentBlockState(colours.endsInComment ? 1 : 0);
    }

private:
    const QTextCharFormat* formatOf(ScriptColour colour) const { return &formats_[static_cast<int>(colour)]; }

    QTextCharFormat formats_[std::size(kColourLooks)];
    OwnNames own_names_;
};

// Joins `count` lines with line breaks between them and none at the end; setLines adds the break
// on whichever side it needs. A count of 0 gives an empty string.
QString Join(const std::vector<std::string_view>& lines, int from, int count) {
    QString out;
    for (int i = from; i < from + count; ++i) {
        if (i > from) out += '\n';
        out += Q(lines[i]);
    }
    return out;
}

}  // namespace

// Tries the right of the main window, then the left, then a screen edge, where the two may
// overlap. QRect::right() is the last column inside, hence the + 1: a window from x 100 to 899 has
// its neighbour start at 900 + kBesideGap.
QRect PlaceBeside(const QRect& mainWindow, QSize size, const QRect& screen) {
    // Must come before the clamp: a size taller than the screen would put the clamp's upper bound
    // below its lower one, which std::clamp does not allow.
    size = size.boundedTo(screen.size());
    const int top = std::clamp(mainWindow.top(), screen.top(), screen.bottom() + 1 - size.height());
    const int right = mainWindow.right() + 1 + kBesideGap;
    if (right + size.width() <= screen.right() + 1) return {QPoint(right, top), size};
    const int left = mainWindow.left() - kBesideGap - size.width();
    if (left >= screen.left()) return {QPoint(left, top), size};
    // At the screen's edge on the side with more room.
    const bool rightHasMore = screen.right() - mainWindow.right() >= mainWindow.left() - screen.left();
    return {QPoint(rightHasMore ? screen.right() + 1 - size.width() : screen.left(), top), size};
}

// ---- The script view with its margin -------------------------------------------

class ScriptMargin : public QWidget {
public:
    // A child of the view, which therefore owns it. It keeps no state of its own: width and
    // painting are both asked of the view.
    explicit ScriptMargin(ScriptView* view) : QWidget(view), view_(view) {}
    QSize sizeHint() const override { return {view_->marginWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { view_->paintMargin(event); }

private:
    ScriptView* view_;
};

ScriptView::ScriptView(QWidget* parent) : QPlainTextEdit(parent), margin_(new ScriptMargin(this)) {
    // Stops the user from typing, but not setLines, which edits the document through a
    // QTextCursor.
    setReadOnly(true);
    // Without wrapping, one block is one row, so the vertical scroll bar's value is a line number.
    // showLine, setLines and firstVisibleLine rely on this.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Otherwise the edits made by setLines would pile up in an undo history.
    document()->setUndoRedoEnabled(false);
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSize(10);
    setFont(mono);
    setTabStopDistance(fontMetrics().horizontalAdvance(' ') * 4);
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor("#121821"));
    p.setColor(QPalette::Text, QColor(Q(kColourLooks[0].rgb)));
    p.setColor(QPalette::Highlight, QColor("#2f5d9a"));
    p.setColor(QPalette::HighlightedText, QColor("#ffffff"));
    setPalette(p);
    // The margin's width depends on the number of digits in the last line number, so the space
    // left of the text follows the line count.
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(marginWidth(), 0, 0, 0); });
    // A non-zero dy means the text scrolled, and the margin's pixels are moved along with it. With
    // dy 0 a strip of the text is being repainted, and the same strip of the margin is redrawn.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy) margin_->scroll(0, dy);
        else margin_->update(0, rect.y(), margin_->width(), rect.height());
    });
    // Comes after setFont, since the width is measured in the view's font.
    setViewportMargins(marginWidth(), 0, 0, 0);
}

int ScriptView::marginWidth() const {
    int digits = 1;
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
    return 14 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 4);
}

// One mark per line, indexed by block number. Lines past the end of the list are painted as
// unmarked.
void ScriptView::setMarks(std::vector<LineMark> marks) {
    marks_ = std::move(marks);
    margin_->update();
}

void ScriptView::setProblemLines(QSet<int> lines) {
    problemLines_ = std::move(lines);
    margin_->update();
}

void ScriptView::showLine(int line) {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid()) return;
    verticalScrollBar()->setValue(std::max(0, line - std::max(1, viewport()->height() / fontMetrics().height()) / 3));
}

void ScriptView::showSelection() {
    const QTextCursor c = textCursor();
    // A match already well inside the view stays where it is.
    constexpr int kContextLines = 3;
    const int line = c.blockNumber(), first = verticalScrollBar()->value();
    const int shown = std::max(1, viewport()->height() / fontMetrics().height());
    if (line < first + kContextLines || line >= first + shown - kContextLines) showLine(line);
    QTextCursor start(document()), end(document());
    start.setPosition(c.selectionStart());
    end.setPosition(c.selectionEnd());
    const int left = cursorRect(start).left(), right = cursorRect(end).right();
    const int width = viewport()->width();
    if (left >= 0 && right <= width) return;
    // From a few characters before the match, or as much of it as fits.
    const int context = std::max(0, std::min(fontMetrics().horizontalAdvance(QString(8, ' ')), width - (right - left)));
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(bar->value() + left - context);
}

void ScriptView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect r = contentsRect();
    // Covers the strip that setViewportMargins keeps free inside the frame. Its top matches the
    // viewport's, so paintMargin can use the text's vertical positions unchanged.
    margin_->setGeometry(r.left(), r.top(), marginWidth(), r.height());
}

// Walks the blocks from the first visible one down to the bottom of the repainted area, so the
// cost depends on what is in view and not on the script's length.
void ScriptView::paintMargin(QPaintEvent* event) {
    QPainter p(margin_);
    p.fillRect(event->rect(), QColor("#0c1118"));
    p.setFont(font());
    const int current = textCursor().blockNumber();
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int width = margin_->width();
    while (block.isValid() && top <= event->rect().bottom()) {
        // Lines need not all be of one height (a comment's italics may be taller).
        const int height = qRound(blockBoundingRect(block).height());
        const int n = block.blockNumber();
        if (block.isVisible() && top + height >= event->rect().top()) {
            const LineMark mark = n < static_cast<int>(marks_.size()) ? marks_[n] : LineMark::None;
            if (mark == LineMark::Changed) {
                p.fillRect(QRect(0, top, 4, height), QColor("#e3b341"));
            } else if (mark == LineMark::RemovedAbove) {
                QPolygon tip;
                // The tip points at the boundary between two lines, where the removed text was,
                // because no line is left to carry a bar.
                tip << QPoint(0, top - 4) << QPoint(6, top) << QPoint(0, top + 4);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor("#f85149"));
                p.drawPolygon(tip);
            }
            // A problem's colour wins over the current line's.
            p.setPen(problemLines_.contains(n) ? QColor("#ff6b61") : n == current ? QColor("#dfe6f0") : QColor("#5d6a7c"));
            p.drawText(QRect(0, top, width - 6, height), Qt::AlignRight | Qt::AlignVCenter, QString::number(n + 1));
        }
        top += height;
        block = block.next();
    }
}

// ---- The window ------------------------------------------------------------------

PreviewWindow::PreviewWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("PreviewWindow");
    setWindowTitle(Q(kPreviewTitle));
    resize(960, 720);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(6);

    // Find and change navigation.
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    bar->addWidget(new QLabel("Find:", this));
    findField_ = new QLineEdit(this);
    findField_->setObjectName("findField");
    findField_->setPlaceholderText("Ctrl+F");
    findField_->setClearButtonEnabled(true);
    findField_->setMaximumWidth(260);
    bar->addWidget(findField_);
    auto* findPrevious = new QPushButton("Previous", this);
    findPrevious->setObjectName("findPrevious");
    auto* findNext = new QPushButton("Next", this);
    findNext->setObjectName("findNext");
    bar->addWidget(findPrevious);
    bar->addWidget(findNext);
    findCount_ = new QLabel(this);
    findCount_->setObjectName("findCount");
    findCount_->setMinimumWidth(90);
    bar->addWidget(findCount_);
    bar->addStretch(1);
    changes_ = new QLabel(this);
    changes_->setObjectName("changeCount");
    bar->addWidget(changes_);
    previousChange_ = new QPushButton(Q(kPreviousChange), this);
    previousChange_->setObjectName("previousChange");
    nextChange_ = new QPushButton(Q(kNextChange), this);
    nextChange_->setObjectName("nextChange");
    bar->addWidget(previousChange_);
    bar->addWidget(nextChange_);
    layout->addLayout(bar);

    stack_ = new QStackedWidget(this);
    view_ = new ScriptView(stack_);
    view_->setObjectName("scriptView");
    refusal_ = new QLabel(stack_);
    refusal_->setObjectName("refusal");
    refusal_->setWordWrap(true);
    refusal_->setAlignment(Qt::AlignCenter);
    refusal_->setTextFormat(Qt::PlainText);
    refusal_->setMargin(24);
    stack_->addWidget(view_);
    stack_->addWidget(refusal_);
    layout->addWidget(stack_, 1);
    colours_ = new ScriptColours(view_->document());

    problems_ = new QListWidget(this);
    problems_->setObjectName("problems");
    problems_->setMaximumHeight(110);
    problems_->hide();
    layout->addWidget(problems_);
    auto* statusBar = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName("status");
    statusBar->addWidget(status_, 1);
    places_ = new QCheckBox("Code places", this);
    places_->setObjectName("codePlaces");
    places_->setToolTip("Name the source file and line of the code that wrote the line under the cursor");
    statusBar->addWidget(places_);
    layout->addLayout(statusBar);
    connect(places_, &QCheckBox::toggled, this, [this] { emit placesToggled(); });
    connect(view_, &QPlainTextEdit::cursorPositionChanged, this, [this] { updateStatus(); });

    connect(findField_, &QLineEdit::textChanged, this, [this] { updateFind(); });
    connect(findField_, &QLineEdit::returnPressed, this, [this] {
        if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) this->findPrevious();
        else this->findNext();
    });
    connect(findNext, &QPushButton::clicked, this, &PreviewWindow::findNext);
    connect(findPrevious, &QPushButton::clicked, this, &PreviewWindow::findPrevious);
    connect(nextChange_, &QPushButton::clicked, this, &PreviewWindow::nextChange);
    connect(previousChange_, &QPushButton::clicked, this, &PreviewWindow::previousChange);
    connect(problems_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { goToProblem(problems_->row(item)); });
    connect(problems_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { goToProblem(problems_->row(item)); });
    new QShortcut(QKeySequence::Find, this, this, &PreviewWindow::focusFind);
    new QShortcut(QKeySequence::FindNext, this, this, &PreviewWindow::findNext);
    new QShortcut(QKeySequence::FindPrevious, this, this, &PreviewWindow::findPrevious);
}

PreviewWindow::~PreviewWindow() {
    // Destroying a window that is still open sends no close event, so its geometry is stored here.
    // One closed earlier was already stored by closeEvent.
    if (isVisible()) Store().setValue("preview/geometry", saveGeometry());
}

// The size and place it was closed with, or beside the main window.
void PreviewWindow::showEvent(QShowEvent* event) {
    // Only the first showing places the window; after that it stays where the user left it. Stored
    // bytes that Qt cannot restore count as no stored geometry.
    if (!placed_) {
        placed_ = true;
        const QByteArray geometry = Store().value("preview/geometry").toByteArray();
        if (geometry.isEmpty() || !restoreGeometry(geometry)) placeBesideMainWindow();
    }
    QWidget::showEvent(event);
}

// PlaceBeside works on outer rectangles, so the frame is added before the call and taken off for
// resize(), which sets the inner size; move() takes the outer corner. A 960 x 720 window with a
// frame of 2 x 32 is placed as 962 x 752. Without a parent the window keeps its default size and
// place.
void PreviewWindow::placeBesideMainWindow() {
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main || !main->screen()) return;
    // Not shown yet, the preview has no frame: it will get one like the main window's.
    const QSize frame = main->frameGeometry().size() - main->geometry().size();
    const QRect place = PlaceBeside(main->frameGeometry(), size() + frame, main->screen()->availableGeometry());
    resize(place.size() - frame);
    move(place.topLeft());
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    Store().setValue("preview/geometry", saveGeometry());
    QWidget::closeEvent(event);
}

void PreviewWindow::showScript(const GenerationResult& result, const std::string& lastCopy) {
    lastCopy_ = lastCopy;
    if (!result.ok()) {
        // No stale text: say why there is none.
        shown_.clear();
        shownLines_.clear();
        view_->clear();
        view_->setMarks({});
        view_->setProblemLines({});
        problemList_.clear();
        problems_->clear();
        problems_->hide();
        shownPlaces_.clear();
        refusal_->setText(Q(PreviewRefusal(result.missing)));
        stack_->setCurrentWidget(refusal_);
        status_->setText(Q(kNoScript));
        changes_->clear();
        previousChange_->setEnabled(false);
        nextChange_->setEnabled(false);
        updateFind();
        return;
    }
    stack_->setCurrentWidget(view_);
    const std::string_view delivered = result.delivered();
    if (delivered != shown_) setLines(std::string(delivered));

    problemList_ = CheckScript(shown_);
    problems_->clear();
    QSet<int> problemLines;
    for (const CheckProblem& p : problemList_) {
        problems_->addItem(Q(FormatProblem(p)));
        problemLines.insert(p.line - 1);
    }
    view_->setProblemLines(std::move(problemLines));
    problems_->setVisible(!problemList_.empty());
    shownPlaces_ = result.script.places();
    updateStatus();
    updateMarks();
    updateFind();
}

// Brings the document from the old text to `text`, keeping the reader's place as far as possible.
// `before` consists of views into `previous`, so the old text is kept alive in a local until the
// diff is done.
void PreviewWindow::setLines(const std::string& text) {
    const std::string previous = std::move(shown_);
    const std::vector<std::string_view> before = SplitLines(previous);
    shown_ = text;
    shownLines_ = SplitLines(shown_);
    QPlainTextEdit* edit = view_;
    // Read before any edit, since the edits can move the scroll bar.
    const int firstVisible = edit->verticalScrollBar()->value();
    const std::vector<LineHunk> hunks = before.empty() ? std::vector<LineHunk>{} : DiffLines(before, shownLines_);
    if (before.empty() || hunks.size() > 400) {
        // The cursor's place as a number: a cursor would follow the text.
        const int keep = edit->textCursor().position();
        const int across = edit->horizontalScrollBar()->value();
        edit->setPlainText(Join(shownLines_, 0, static_cast<int>(shownLines_.size())));
        QTextCursor c(edit->document());
        // characterCount includes the final paragraph end, so the last valid position is one less.
        // A shorter script thus puts the cursor at its end.
        c.setPosition(std::min(keep, edit->document()->characterCount() - 1));
        edit->setTextCursor(c);
        // After setTextCursor, which may scroll to bring the cursor into view.
        edit->verticalScrollBar()->setValue(firstVisible);
        edit->horizontalScrollBar()->setValue(across);
    } else {
        // Only the lines that differ are replaced, last first, so the
        // cursor, the selection and the view stay where they were.
        QTextDocument* doc = edit->document();
        QTextCursor c(doc);
        c.beginEditBlock();
        // Going backwards keeps the old line numbers of the remaining hunks valid, as the text
        // above the current hunk is still unedited.
        for (auto h = hunks.rbegin(); h != hunks.rend(); ++h) {
            const int blocks = doc->blockCount();
            const QString lines = Join(shownLines_, h->newStart, h->newCount);
            int from, to;
            QString insert;
            if (h->oldStart + h->oldCount < blocks) {
                // A line follows the hunk, so whole lines with their breaks are swapped. In A, B,
                // C, changing B to X selects "B" and its break and inserts "X" with a break. A
                // pure insertion has from equal to to.
                from = doc->findBlockByNumber(h->oldStart).position();
                to = doc->findBlockByNumber(h->oldStart + h->oldCount).position();
                insert = h->newCount ? lines + '\n' : QString();
            } else if (h->oldStart > 0) {
                // The hunk reaches the end, where no break follows, so the break before it is
                // taken instead. In A, B, removing B also removes the break after A; otherwise an
                // empty last line would remain.
                const QTextBlock last = doc->findBlockByNumber(h->oldStart - 1);
                from = last.position() + last.length() - 1;
                to = doc->characterCount() - 1;
                insert = h->newCount ? '\n' + lines : QString();
            } else {
                from = 0;
                to = doc->characterCount() - 1;
                insert = lines;
            }
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            c.insertText(insert);
        }
        c.endEditBlock();
        // The first line in view follows its own text.
        int mapped = firstVisible;
        for (const LineHunk& h : hunks) {
            if (h.oldStart + h.oldCount <= firstVisible) mapped += h.newCount - h.oldCount;
            else if (h.oldStart <= firstVisible) mapped = h.newStart;
        }
        edit->verticalScrollBar()->setValue(std::max(0, mapped));
    }
    // Names are taken from the new text, after the edits. If they changed, lines just coloured
    // with the old names are coloured again.
    static_cast<ScriptColours*>(colours_)->setOwnNames(OwnNamesOf(shown_));
}

// Compares against the last copy, not against the text shown before, so the marks add up over
// several updates until lastCopy_ changes.
void PreviewWindow::updateMarks() {
    ScriptChanges changes = ChangesSinceCopy(lastCopy_, shown_);
    changeHunks_ = std::move(changes.hunks);
    changes_->setText(Q(changes.text));
    previousChange_->setEnabled(!changeHunks_.empty());
    nextChange_->setEnabled(!changeHunks_.empty());
    view_->setMarks(std::move(changes.marks));
}

QString PreviewWindow::scriptText() const { return Q(shown_); }
QString PreviewWindow::refusalText() const { return stack_->currentWidget() == refusal_ ? refusal_->text() : QString(); }
QString PreviewWindow::statusText() const { return status_->text(); }

bool PreviewWindow::showsPlaces() const { return places_->isChecked(); }

QString PreviewWindow::placeText() const {
    const int line = currentLine() - 1;
    if (!showsPlaces() || shown_.empty() || line < 0 || line >= static_cast<int>(shownPlaces_.size())) return {};
    return Q(PlaceText(shownPlaces_[static_cast<std::size_t>(line)]));
}

void PreviewWindow::updateStatus() {
    if (shown_.empty() && stack_->currentWidget() == refusal_) return;  // "No script" stays
    QString text = Q(PreviewStatus(shownLines_.size(), shown_.size(), problemList_.size()));
    if (const QString place = placeText(); !place.isEmpty()) text += QString("  \u00b7  line %1: ").arg(currentLine()) + place;
    status_->setText(text);
}
QString PreviewWindow::changeText() const { return changes_->text(); }

QStringList PreviewWindow::problemTexts() const {
    QStringList out;
    for (int i = 0; i < problems_->count(); ++i) out << problems_->item(i)->text();
    return out;
}

// Numbers from 1. Lines marked RemovedAbove are left out, since they did not change themselves.
QList<int> PreviewWindow::changedLines() const {
    QList<int> out;
    for (std::size_t i = 0; i < view_->marks().size(); ++i)
        if (view_->marks()[i] == LineMark::Changed) out << static_cast<int>(i) + 1;
    return out;
}

int PreviewWindow::currentLine() const { return view_->textCursor().blockNumber() + 1; }
int PreviewWindow::firstVisibleLine() const { return view_->verticalScrollBar()->value() + 1; }

// A line outside the script is ignored. The block's length counts its line end, so length - 1 is
// the furthest the cursor can go without slipping into the next line.
void PreviewWindow::goToLine(int line, int column) {
    const QTextBlock block = view_->document()->findBlockByNumber(line - 1);
    if (!block.isValid()) return;
    QTextCursor c(block);
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, std::min(column - 1, block.length() - 1));
    view_->setTextCursor(c);
    // After setTextCursor, so that this scroll position is the one that stays.
    view_->showLine(line - 1);
    view_->setFocus();
}

void PreviewWindow::goToProblem(int row) {
    if (row < 0 || row >= static_cast<int>(problemList_.size())) return;
    goToLine(problemList_[row].line, problemList_[row].column);
}

void PreviewWindow::nextChange() { stepChange(false); }
void PreviewWindow::previousChange() { stepChange(true); }

// The document's rule: the next change after the cursor's line, round at the ends.
void PreviewWindow::stepChange(bool backwards) {
    std::vector<TextPlace> places;
    for (const LineHunk& h : changeHunks_) places.push_back({h.newStart, 0});
    const int at = StepTo(places, {view_->textCursor().blockNumber(), 0}, backwards);
    if (at >= 0) goToLine(places[at].line + 1);
}

void PreviewWindow::focusFind() {
    findField_->setFocus();
    // Typing then replaces the previous search text.
    findField_->selectAll();
}

void PreviewWindow::findNext() { find(false); }
void PreviewWindow::findPrevious() { find(true); }

void PreviewWindow::find(bool backwards) {
    const QString needle = findField_->text();
    if (needle.isEmpty() || shown_.empty()) return;
    QTextDocument::FindFlags flags;
    if (backwards) flags |= QTextDocument::FindBackward;
    if (!view_->find(needle, flags)) {
        // Round to the other end.
        QTextCursor c(view_->document());
        if (backwards) c.movePosition(QTextCursor::End);
        view_->setTextCursor(c);
        view_->find(needle, flags);
    }
    // Not at the edge where the text field's own scrolling leaves it.
    if (view_->textCursor().hasSelection()) view_->showSelection();
    updateFind();
}

void PreviewWindow::updateFind() {
    const QString needle = findField_->text();
    if (needle.isEmpty() || shown_.empty()) {
        findCount_->clear();
        return;
    }
    // The document's count: the matches in the lines, overlapping ones too.
    const std::vector<ScriptMatch> matches = FindInScript(shownLines_, needle.toStdString());
    const int total = static_cast<int>(matches.size());
    int index = -1;
    const QTextCursor c = view_->textCursor();
    if (c.hasSelection() && c.selectedText().compare(needle, Qt::CaseInsensitive) == 0) {
        const QTextBlock block = view_->document()->findBlock(c.selectionStart());
        const int column = c.selectionStart() - block.position();
        for (int i = 0; i < total && index < 0; ++i) {
            const ScriptMatch& m = matches[i];
            const std::string_view line = shownLines_[m.at.line];
            if (m.at.line == block.blockNumber() &&
                static_cast<int>(Utf16Units(line.substr(0, m.at.column))) == column)
                index = i;
        }
    }
    findCount_->setText(Q(FindCountText(index, total)));
}

}  // namespace padwright
