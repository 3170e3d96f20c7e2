#include "ui/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/controls.h"
#include "ui/page_layout.h"
#include "ui/pictures.h"
#include "ui/profiles.h"

namespace padwright {
namespace {

constexpr int kTitleBandHeight = 42;

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// ---- Panel rows from the descriptor tables ----------------------------------

struct RowItem {
    const SettingDescriptor* setting = nullptr;
    const BindingDescriptor* binding = nullptr;
};

// One line of a panel: a label (or a controller picture) and its controls.
struct Row {
    std::string_view label;
    std::vector<RowItem> items;
};

const ControllerPicture* PictureOf(std::string_view switchName) {
    for (const ControllerPicture& c : ControllerPictures())
        if (c.switchName == switchName) return &c;
    return nullptr;
}

bool HasBinding(const Row& row) {
    return std::any_of(row.items.begin(), row.items.end(), [](const RowItem& i) { return i.binding; });
}

// The rows of a panel, split into its side-by-side columns. A switch without
// a label is the small switch right of the one before it; a "Hold" binding
// joins the switch of the same label (a quick toggle), and a "Press" binding
// joins its "Hold" binding.
std::vector<std::vector<Row>> PanelRows(Page page, const PanelPlacement& placement) {
    std::vector<std::vector<Row>> columns(1);
    for (const SettingDescriptor& d : SettingDescriptors()) {
        if (d.page != page || d.panel != placement.panel) continue;
        if (std::find(placement.columnBreaks.begin(), placement.columnBreaks.end(), d.name) !=
            placement.columnBreaks.end())
            columns.emplace_back();
        std::vector<Row>& rows = columns.back();
        if (d.label.empty() && !PictureOf(d.name) && !rows.empty()) {
            rows.back().items.push_back({&d, nullptr});
            continue;
        }
        rows.push_back({d.label, {{&d, nullptr}}});
    }

    std::vector<const BindingDescriptor*> bindings;
    for (const BindingDescriptor& b : BindingDescriptors())
        if (b.page == page && b.panel == placement.panel) bindings.push_back(&b);
    const auto startsRow = [](const BindingDescriptor* b) { return b->position != Position::Press; };
    const bool deal = columns.size() > 1 &&
                      std::count_if(bindings.begin(), bindings.end(), startsRow) ==
                          static_cast<long>(columns.size());
    std::size_t next = 0;
    std::vector<Row>* rows = &columns.back();
    for (const BindingDescriptor* b : bindings) {
        if (deal && startsRow(b)) rows = &columns[next++];
        Row* join = nullptr;
        for (Row& row : *rows) {
            if (row.label != b->label) continue;
            const bool holdHere = std::any_of(row.items.begin(), row.items.end(), [](const RowItem& i) {
                return i.binding && i.binding->position == Position::Hold;
            });
            if (b->position == Position::Press && holdHere) join = &row;
            if (b->position == Position::Hold && !HasBinding(row)) join = &row;
        }
        if (join)
            join->items.push_back({nullptr, b});
        else
            rows->push_back({b->label, {{nullptr, b}}});
    }
    return columns;
}

bool IsOnByDefaultSwitch(const SettingDescriptor& d) {
    return d.name.starts_with("OnByDefault") || d.label == "On By Default :";
}

// A hint that the model shows only after the pointer has moved over one of
// its switches; such a hint belongs to the switch, the others to the label.
bool ModelGatedHint(std::string_view name, std::string_view hint) {
    return !hint.empty() && HintFor(HintState{}, name).empty();
}

QLabel* NoteLabel(std::string_view text, const char* role, QWidget* parent) {
    auto* label = new QLabel(Q(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("role", role);
    return label;
}

void Repolish(QWidget* w) {
    w->style()->unpolish(w);
    w->style()->polish(w);
}

// Runs `then` on the next turn of the event loop after the watched widget's
// first paint.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* watched, std::function<void()> then) : QObject(watched), then_(std::move(then)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            QTimer::singleShot(0, watched, std::move(then_));
            then_ = nullptr;
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// ---- Page frame: background and title banner --------------------------------

class PageWidget : public QWidget {
public:
    PageWidget(int index, QWidget* parent) : QWidget(parent), index_(index) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (background_.size() != size()) background_ = PaintPageBackground(size(), index_);
        QPainter(this).drawPixmap(0, 0, background_);
    }
    // Only the page on show keeps its full-window picture.
    void hideEvent(QHideEvent*) override { background_ = QPixmap(); }

private:
    int index_;
    QPixmap background_;
};

class TitleBanner : public QWidget {
public:
    explicit TitleBanner(QWidget* parent) : QWidget(parent) { setFixedHeight(kTitleBandHeight); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        PaintTitleBanner(p, rect(), "VURN PADWRIGHT  \u00b7  VANTORIX EDITION");
    }
};

const char* kStyle = R"(
QLabel { color: #e6edf9; }
QFrame[role="panel"] {
    background: rgba(6, 12, 24, 200);
    border: 1px solid rgba(110, 170, 255, 120);
    border-radius: 6px;
}
QLabel[role="heading"] {
    color: #ffffff;
    font-weight: bold;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3d74dd, stop:1 #173470);
    border: 1px solid #6fa4ff;
    border-radius: 4px;
    padding: 2px 6px;
}
QLabel[role="subheading"] { color: #9fd2ff; font-weight: bold; }
QLabel[role="note"] { color: #ffd27a; font-size: 10px; }
QLabel[role="pageNote"] { color: #ffe6a6; font-size: 11px; font-weight: bold; }
QLabel[role="creditHeading"] { color: #9fd2ff; font-weight: bold; }
QLabel[role="plus"] { color: #9fd2ff; font-weight: bold; }
QPushButton[role="nav"] {
    color: #dce8ff;
    font-weight: bold;
    background: rgba(20, 34, 60, 210);
    border: 1px solid rgba(110, 170, 255, 110);
    border-radius: 3px;
    padding: 4px 2px;
}
QPushButton[role="nav"]:hover { background: rgba(50, 90, 160, 230); }
QPushButton[role="nav"][current="true"] {
    color: #ffffff;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4c8dff, stop:1 #1f4aa8);
    border: 1px solid #a9cbff;
}
)";

QPalette DarkPalette() {
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(11, 18, 32));
    pal.setColor(QPalette::WindowText, QColor(230, 237, 249));
    pal.setColor(QPalette::Base, QColor(16, 24, 40));
    pal.setColor(QPalette::AlternateBase, QColor(24, 34, 54));
    pal.setColor(QPalette::Text, QColor(230, 237, 249));
    pal.setColor(QPalette::Button, QColor(30, 44, 70));
    pal.setColor(QPalette::ButtonText, QColor(230, 237, 249));
    pal.setColor(QPalette::Highlight, QColor(47, 111, 224));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::ToolTipBase, QColor(255, 250, 220));
    pal.setColor(QPalette::ToolTipText, QColor(20, 20, 20));
    pal.setColor(QPalette::PlaceholderText, QColor(140, 150, 170));
    return pal;
}

QFont WindowFont() {
    QFont f;
    f.setFamilies({"DejaVu Sans", "Segoe UI", "Arial", "Helvetica"});
    f.setPixelSize(11);
    return f;
}

// Wide enough for the longest button or key name.
int BindingBoxWidth(const QFontMetrics& fm) {
    int widest = 0;
    for (auto list : {std::span<const std::string_view>(kPs4Buttons),
                      std::span<const std::string_view>(kXb1Buttons),
                      std::span<const std::string_view>(kKeyboardKeys)})
        for (std::string_view e : list) widest = std::max(widest, fm.horizontalAdvance(Q(e)));
    return widest + 30;
}

}  // namespace

QUrl DonateAddress() { return QUrl(QStringLiteral(PADWRIGHT_DONATE_URL)); }
QUrl VideoAddress() { return QUrl(QStringLiteral(PADWRIGHT_VIDEO_URL)); }
QUrl GuideFolderAddress() { return QUrl(QStringLiteral(PADWRIGHT_GUIDE_FOLDER_URL)); }
QString LocalGuideFile(const QString& programFolder) {
    const QDir folder(programFolder);
    const QString beside = folder.filePath("guide.html");
    const QString installed = QDir::cleanPath(folder.filePath(PADWRIGHT_GUIDE_FROM_PROGRAM));
    for (const QString& candidate : {beside, installed})
        if (QFileInfo(candidate).isFile()) return candidate;
    return beside;
}
QUrl LocalGuideAddress() {
    return QUrl::fromLocalFile(LocalGuideFile(QCoreApplication::applicationDirPath()));
}

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRequest& request, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(request.icon, request.caption, request.text,
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    setWindowTitle(kWindowCaption);
    setWindowIcon(WindowIcon());
    setFixedSize(kClientWidth, kClientHeight);

    messageHook_ = [this](const MessageRequest& request) { MakeMessageBox(request, this)->exec(); };
    urlOpener_ = [](const QUrl& address) { QDesktopServices::openUrl(address); };
    generator_ = [](const Settings& s, const ClockTexts& clock) { return Generate(s, clock); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("LMDPageControl1");
    // The dark look belongs to the pages; message boxes keep the desktop's.
    pages_->setPalette(DarkPalette());
    pages_->setFont(WindowFont());
    pages_->setStyleSheet(kStyle);
    layout->addWidget(pages_);
    // Page 0 before the first frame, the other pages after it (placeholders
    // until then).
    builtPages_.assign(kPageCount, false);
    builtPages_[0] = true;
    pages_->addWidget(buildPage(static_cast<Page>(0)));
    for (int i = 1; i < kPageCount; ++i) pages_->addWidget(new QWidget(pages_));
    new AfterFirstPaint(pages_->widget(0), [this] { buildNextPage(); });

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &MainWindow::tickClock);
    timer_->start();

    // The profile strip sits at the right end of the title band, the recovery
    // bar over the rest of it while it is shown.
    auto* strip = new ProfileStrip(this);
    strip->setFixedSize(strip->sizeHint());
    strip->move(kClientWidth - strip->width() - 10, (kTitleBandHeight - strip->height()) / 2);
    auto* bar = new RecoveryBar(this);
    bar->setGeometry(6, 4, strip->x() - 16, kTitleBandHeight - 8);
    profiles_ = new ProfileKeeper(*this, *strip, *bar);
    connect(this, &MainWindow::settingsEdited, profiles_, &ProfileKeeper::settingsEdited);
    connect(this, &MainWindow::scriptDelivered, profiles_, &ProfileKeeper::scriptDelivered);
    setAcceptDrops(true);

    refresh();
    showPage(0);
}

// ---- Building the pages ------------------------------------------------------

void MainWindow::ensurePage(int index) {
    if (builtPages_[index]) return;
    builtPages_[index] = true;
    QWidget* placeholder = pages_->widget(index);
    pages_->insertWidget(index, buildPage(static_cast<Page>(index)));
    pages_->removeWidget(placeholder);
    delete placeholder;
    refresh();
}

// One page per turn of the event loop, so that input stays answered.
void MainWindow::buildNextPage() {
    const auto next = std::find(builtPages_.begin(), builtPages_.end(), false);
    if (next == builtPages_.end()) return;
    ensurePage(static_cast<int>(next - builtPages_.begin()));
    QTimer::singleShot(0, this, &MainWindow::buildNextPage);
}

void MainWindow::buildAllPages() {
    for (int i = 0; i < kPageCount; ++i) ensurePage(i);
}

QWidget* MainWindow::buildPage(Page page) {
    const int index = static_cast<int>(page);
    auto* w = new PageWidget(index, pages_);
    w->setObjectName(Q(PageName(page)));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 6);
    v->setSpacing(0);
    v->addWidget(new TitleBanner(w));
    v->addWidget(buildNavigationRow(index, w));

    auto* content = new QVBoxLayout;
    content->setContentsMargins(10, 8, 10, 4);
    content->setSpacing(8);
    bool bottomReached = false;
    for (const LayoutBand& band : LayoutOf(page).bands) {
        if (band.atBottom && !bottomReached) {
            content->addStretch(1);
            bottomReached = true;
        }
        // Panels side by side, one to a column, share the band's height;
        // otherwise each panel keeps its own.
        const bool sideBySide = std::all_of(band.columns.begin(), band.columns.end(),
                                            [](const LayoutColumn& c) { return c.panels.size() == 1; });
        auto* h = new QHBoxLayout;
        h->setSpacing(10);
        for (const LayoutColumn& column : band.columns) {
            auto* col = new QVBoxLayout;
            col->setSpacing(8);
            const bool stacked = !sideBySide;
            for (const PanelPlacement& placement : column.panels) {
                QWidget* panel = buildPanel(page, placement, w);
                if (stacked) panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
                col->addWidget(panel);
            }
            if (stacked) col->addStretch(1);
            h->addLayout(col, 1);
        }
        content->addLayout(h);
    }
    if (!bottomReached) content->addStretch(1);
    v->addLayout(content, 1);

    for (std::string_view line : BottomNote(page)) v->addWidget(NoteLabel(line, "pageNote", w));

    // Settings that no control shows: kept as hidden controls of the page.
    for (const SettingDescriptor& d : SettingDescriptors())
        if (d.page == page && d.panel == kHiddenPanel) makeSettingControl(d, w)->hide();
    if (page == Page::pge0Menu) {
        time_ = new QLabel(w);
        time_->setObjectName("Time");
        time_->hide();
        date_ = new QLabel(w);
        date_->setObjectName("Date");
        date_->hide();
    }
    return w;
}

QWidget* MainWindow::buildNavigationRow(int current, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(10, 6, 10, 0);
    h->setSpacing(4);
    for (int i = 0; i < kPageCount; ++i) {
        auto* b = new QPushButton(Q(PageCaption(static_cast<Page>(i))), row);
        b->setObjectName(QString("nav%1").arg(i));
        b->setProperty("role", "nav");
        b->setProperty("current", i == current);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, i] { showPage(i); });
        h->addWidget(b, 1);
    }
    return row;
}

// Widgets are made with their parent: one polish each, none on re-parenting.
QWidget* MainWindow::buildPanel(Page page, const PanelPlacement& placement, QWidget* parent) {
    if (placement.panel == kCreditsPanel) return buildCredits(parent);
    if (placement.panel == kPictureButtonsPanel) return buildPictureButtons(parent);

    auto* frame = new QFrame(parent);
    frame->setProperty("role", "panel");
    frame->setProperty("panel", Q(placement.panel));
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(8, 6, 8, 6);
    v->setSpacing(3);
    if (placement.heading) {
        auto* heading = new QLabel(Q(placement.panel), frame);
        heading->setProperty("role", "heading");
        heading->setAlignment(Qt::AlignCenter);
        v->addWidget(heading);
    }
    const PanelNotes* notes = NotesOf(page, placement.panel);
    if (notes)
        for (std::string_view line : notes->top) v->addWidget(NoteLabel(line, "note", frame));

    const std::vector<std::vector<Row>> columns = PanelRows(page, placement);
    auto* h = new QHBoxLayout;
    h->setSpacing(14);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        auto* colBox = new QVBoxLayout;
        colBox->setSpacing(3);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(3);
        int r = 0;
        for (const Row& row : columns[c]) {
            const RowItem& first = row.items.front();
            const std::string_view firstName = first.setting ? first.setting->name : first.binding->name;
            for (const SubHeading& sub : SubHeadings()) {
                if (sub.before != firstName) continue;
                auto* label = new QLabel(Q(sub.text), frame);
                label->setProperty("role", "subheading");
                grid->addWidget(label, r++, 0, 1, 2, Qt::AlignLeft);
            }
            if (const ControllerPicture* picture = first.setting ? PictureOf(firstName) : nullptr) {
                auto* logo = new PictureButton(PaintControllerPicture(picture->logo, QSize(150, 92)), frame);
                logo->setObjectName(Q(picture->objectName));
                fixedHints_.insert(logo, Q(picture->hint));
                watchHints(logo);
                const Logo which = picture->logo;
                connect(logo, &QAbstractButton::clicked, this, [this, which] { clickLogo(which); });
                grid->addWidget(logo, r, 0);
            } else {
                grid->addWidget(makeLabel(row.label, firstName, frame), r, 0);
            }
            auto* controls = new QHBoxLayout;
            controls->setSpacing(5);
            for (const RowItem& item : row.items) {
                if (item.binding && item.binding->position == Position::Press) {
                    auto* plus = new QLabel("+", frame);
                    plus->setProperty("role", "plus");
                    controls->addWidget(plus);
                }
                controls->addWidget(item.setting ? makeSettingControl(*item.setting, frame)
                                                 : makeBindingControl(*item.binding, frame));
            }
            controls->addStretch(1);
            grid->addLayout(controls, r++, 1);
        }
        grid->setColumnStretch(1, 1);
        colBox->addLayout(grid);
        if (notes && c < notes->perColumn.size())
            for (std::string_view line : notes->perColumn[c]) colBox->addWidget(NoteLabel(line, "note", frame));
        colBox->addStretch(1);
        h->addLayout(colBox, 1);
    }
    v->addLayout(h);
    if (notes)
        for (std::string_view line : notes->bottom) v->addWidget(NoteLabel(line, "note", frame));
    v->addStretch(1);
    return frame;
}

QWidget* MainWindow::buildCredits(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName("pnlCredits");
    frame->setProperty("role", "panel");
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(10, 8, 10, 8);
    v->setSpacing(2);
    for (const CreditGroup& group : Credits()) {
        auto* heading = new QLabel(Q(group.heading), frame);
        heading->setProperty("role", "creditHeading");
        v->addWidget(heading);
        for (std::string_view name : group.names) {
            auto* label = new QLabel(Q(name), frame);
            label->setIndent(14);
            v->addWidget(label);
        }
    }
    return frame;
}

QWidget* MainWindow::buildPictureButtons(QWidget* parent) {
    struct Button {
        const char* name;
        ButtonPicture picture;
        std::function<void()> action;
    };
    const Button buttons[] = {
        {"btnDonate", ButtonPicture::Donate, [this] { openAddress(DonateAddress(), true); }},
        {"btnGenerate", ButtonPicture::Generate, [this] { generate(); }},
        {"btnYoutube", ButtonPicture::Videos, [this] { openAddress(VideoAddress(), true); }},
        {"btnManualP", ButtonPicture::LocalGuide, [this] { openAddress(LocalGuideAddress(), false); }},
        {"btnManual", ButtonPicture::WebGuide, [this] { openAddress(GuideFolderAddress(), true); }},
    };
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    h->setSpacing(24);
    h->addStretch(1);
    for (const Button& b : buttons) {
        auto* button = new PictureButton(PaintButtonPicture(b.picture, QSize(210, 78)), row);
        button->setObjectName(b.name);
        connect(button, &QAbstractButton::clicked, this, b.action);
        h->addWidget(button);
    }
    h->addStretch(1);
    return row;
}

QWidget* MainWindow::makeLabel(std::string_view text, std::string_view controlName, QWidget* parent) {
    auto* label = new QLabel(Q(text), parent);
    label->setObjectName("lbl" + Q(controlName));
    label->setTextFormat(Qt::PlainText);
    const std::string_view hint = HintFor(HintState{}, controlName);
    if (!hint.empty()) {
        fixedHints_.insert(label, Q(hint));
        watchHints(label);
    }
    return label;
}

QWidget* MainWindow::makeSettingControl(const SettingDescriptor& d, QWidget* parent) {
    const QString name = Q(d.name);
    QWidget* control = nullptr;
    switch (d.kind) {
        case Kind::Switch: {
            auto* lamp = new Lamp(IsOnByDefaultSwitch(d), parent);
            connect(lamp, &QAbstractButton::clicked, this, [this, name] { clickSwitch(name); });
            lamps_.push_back({lamp, std::get<bool Settings::*>(d.member)});
            control = lamp;
            break;
        }
        case Kind::Number: {
            auto* box = new StepSpinBox(parent);
            const Number& n = settings_.*std::get<Number Settings::*>(d.member);
            box->setRange(n.min, n.max);
            box->setSingleStep(n.step);
            for (const Unit& unit : Units())
                if (unit.control == d.name) box->setSuffix(" " + Q(unit.text));
            box->setMinimumWidth(box->fontMetrics().horizontalAdvance(box->suffix() + "-0000") + 34);
            connect(box, &StepSpinBox::stepRequested, this,
                    [this, name](int direction) { stepNumber(name, direction); });
            numbers_.push_back({box, std::get<Number Settings::*>(d.member)});
            control = box;
            break;
        }
        case Kind::Text: {
            auto* edit = new QLineEdit(parent);
            edit->setMaxLength(kNameLineMax);
            edit->setValidator(new NameValidator(edit));
            edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(kNameLineMax + 1, 'W')));
            connect(edit, &QLineEdit::textEdited, this,
                    [this, edit, name](const QString& text) { editText(edit, name, text); });
            texts_.push_back({edit, std::get<std::string Settings::*>(d.member)});
            control = edit;
            break;
        }
        case Kind::Choice: {
            auto* box = new QComboBox(parent);
            box->setEditable(false);
            for (std::string_view entry : kSaverTypes) box->addItem(Q(entry));
            connect(box, &QComboBox::activated, this,
                    [this, box, name](int index) { pickChoice(name, box->itemText(index)); });
            choices_.push_back({box, std::get<std::string Settings::*>(d.member)});
            control = box;
            break;
        }
    }
    control->setObjectName(name);
    if (ModelGatedHint(d.name, d.hint)) modelHints_.insert(control);
    watchHints(control);
    return control;
}

QWidget* MainWindow::makeBindingControl(const BindingDescriptor& d, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(Q(d.name));
    box->setEditable(false);
    box->setFixedWidth(BindingBoxWidth(box->fontMetrics()));
    box->setMaxVisibleItems(22);
    const QString name = Q(d.name);
    connect(box, &QComboBox::activated, this, [this, name](int index) { pickBinding(name, index); });
    bindings_.push_back({box, &d});
    return box;
}

void MainWindow::watchHints(QWidget* control) {
    control->setAttribute(Qt::WA_Hover);
    control->installEventFilter(this);
}

// ---- User actions --------------------------------------------------------------

void MainWindow::showPage(int index) {
    if (index < 0 || index >= pages_->count()) return;
    ensurePage(index);
    pages_->setCurrentIndex(index);
    for (QPushButton* b : pages_->widget(index)->findChildren<QPushButton*>()) {
        if (b->property("role") != "nav") continue;
        b->setProperty("current", b->objectName() == QString("nav%1").arg(index));
        Repolish(b);
    }
}

void MainWindow::clickSwitch(const QString& name) {
    ClickSwitch(settings_, name.toStdString());
    edited();
}

void MainWindow::clickLogo(Logo logo) {
    ClickLogo(settings_, logo);
    edited();
}

void MainWindow::stepNumber(const QString& name, int direction) {
    StepNumber(settings_, name.toStdString(), direction);
    edited();
}

void MainWindow::editText(QLineEdit* edit, const QString& name, const QString& text) {
    if (!SetText(settings_, name.toStdString(), text.toStdString())) {
        for (const TextView& view : texts_)
            if (view.edit == edit) edit->setText(Q(settings_.*view.member));
    }
    edited();
}

void MainWindow::pickChoice(const QString& name, const QString& entry) {
    SetChoice(settings_, name.toStdString(), entry.toStdString());
    edited();
}

void MainWindow::pickBinding(const QString& name, int index) {
    PickBinding(settings_, name.toStdString(), index);
    edited();
}

// A user action: redraw, and tell the profiles, which see whether it changed anything.
void MainWindow::edited() {
    refresh();
    emit settingsEdited();
}

void MainWindow::replaceSettings(const Settings& s) {
    settings_ = s;
    refresh();
}

void MainWindow::refresh() {
    for (const LampView& v : lamps_) v.lamp->setLit(settings_.*v.member);
    for (const NumberView& v : numbers_) {
        QSignalBlocker block(v.box);
        v.box->setValue((settings_.*v.member).value);
    }
    for (const TextView& v : texts_) {
        const QString text = Q(settings_.*v.member);
        if (v.edit->text() != text) v.edit->setText(text);
    }
    for (const ChoiceView& v : choices_) {
        QSignalBlocker block(v.box);
        v.box->setCurrentIndex(v.box->findText(Q(settings_.*v.member)));
    }
    for (const BindingView& v : bindings_) {
        QSignalBlocker block(v.box);
        const Family family = v.descriptor->family;
        const int count = EntryCount(settings_, family);
        bool same = v.box->count() == count;
        for (int i = 0; same && i < count; ++i)
            same = v.box->itemText(i) == Q(EntryAt(settings_, family, i));
        if (!same) {
            v.box->clear();
            for (int i = 0; i < count; ++i) v.box->addItem(Q(EntryAt(settings_, family, i)));
        }
        v.box->setCurrentIndex((settings_.*v.descriptor->member).index);
    }
}

// ---- Clock, Generate, links ----------------------------------------------------

void MainWindow::tickClock() {
    const ClockTexts now = CurrentClockTexts();
    time_->setText(QString::fromUtf8(now.time));
    date_->setText(QString::fromUtf8(now.date));
}

GenerationResult MainWindow::checkedScript() {
    const ClockTexts clock{time_->text().toStdString(), date_->text().toStdString()};
    GenerationResult result = generator_(settings_, clock);
    if (!result.ok()) {
        showMessage({QMessageBox::Warning, "Script Not Generated",
                     "The script was not generated: these buttons are used by the script but "
                     "have no entry selected. Pick an entry for each, then press Generate again.\n\n" +
                         QString::fromUtf8(DescribeMissing(result.missing)).trimmed()});
    }
    return result;
}

void MainWindow::generate() {
    const GenerationResult result = checkedScript();
    if (!result.ok()) return;
    lastScript_ = result.delivered();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(lastScript_), QClipboard::Clipboard);
    emit scriptDelivered();
    showMessage({QMessageBox::Question, Q(kCompletionCaption), Q(kCompletionMessage)});
    showMinimized();
}

void MainWindow::openAddress(const QUrl& address, bool minimize) {
    urlOpener_(address);
    if (minimize) showMinimized();
}

void MainWindow::showMessage(const MessageRequest& request) { messageHook_(request); }

// ---- Closing and dropped files ------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    if (profiles_->mayClose()) event->accept();
    else event->ignore();
}

namespace {
// The one local file of a drop, or "".
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}
}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop has finished, so that a message box does not
    // stand inside the drag.
    QTimer::singleShot(0, this, [this, path] { profiles_->open(path); });
}

// ---- Hints ---------------------------------------------------------------------

QString MainWindow::hintText(const QWidget* control) const {
    if (auto it = fixedHints_.find(control); it != fixedHints_.end()) return *it;
    if (modelHints_.contains(control)) return Q(HintFor(hints_, control->objectName().toStdString()));
    return {};
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::MouseMove:
            PointerMovedOver(hints_, watched->objectName().toStdString());
            break;
        case QEvent::ToolTip: {
            auto* widget = qobject_cast<QWidget*>(watched);
            const QString text = widget ? hintText(widget) : QString();
            if (text.isEmpty()) {
                QToolTip::hideText();
                event->ignore();
            } else {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, widget);
            }
            return true;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace padwright
