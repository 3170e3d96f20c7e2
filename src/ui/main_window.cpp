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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "check/script_check.h"
#include "settings/history.h"
#include "settings/mod_groups.h"
#include "ui/controls.h"
#include "ui/find_bar.h"
#include "ui/look.h"
#include "layout/page_layout.h"
#include "ui/picture_cache.h"
#include "ui/pictures.h"
#include "ui/profiles.h"
#include "ui/preview_window.h"

namespace padwright {
namespace {

constexpr int kTitleBandHeight = 42;

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

// A long hint as rich text, which the hint window wraps at a readable width.
QString Wrapped(const QString& hint) {
    constexpr int kOneLine = 70;
    if (hint.size() <= kOneLine) return hint;
    return "<p style='white-space:normal'>" + hint.toHtmlEscaped() + "</p>";
}

// Panels standing one under the other put their controls on one x position:
// each label column is as wide as the widest of them.
void AlignLabelColumns(const std::vector<QWidget*>& panels) {
    std::vector<QGridLayout*> grids;
    int widest = 0;
    for (QWidget* panel : panels) {
        const auto found = panel->findChildren<QGridLayout*>();
        if (found.size() != 1) continue;
        QGridLayout* grid = found.front();
        grids.push_back(grid);
        for (int i = 0; i < grid->count(); ++i) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            QWidget* w = grid->itemAt(i)->widget();
            if (column == 0 && columnSpan == 1 && w) widest = std::max(widest, w->sizeHint().width());
        }
    }
    if (grids.size() < 2) return;
    for (QGridLayout* grid : grids) grid->setColumnMinimumWidth(0, widest);
}

// What a screen reader says for a controller picture and its switch.
QString SpokenLogo(Logo logo) {
    switch (logo) {
        case Logo::PlayStation: return "PS4 controller";
        case Logo::Xbox: return "XB1 controller";
        case Logo::Keyboard: return "Keyboard keys";
    }
    return {};
}

// What a screen reader says for a control: its label without the colon, or
// its hint, or its name when it has neither.
QString AccessibleName(std::string_view label, std::string_view hint, std::string_view name) {
    QString text = Q(!label.empty() ? label : !hint.empty() ? hint : name).trimmed();
    if (text.endsWith(':')) text.chop(1);
    return text.trimmed();
}

QLabel* NoteLabel(std::string_view text, const char* role, QWidget* parent) {
    auto* label = new QLabel(Q(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    SetLabelRole(label, role);
    return label;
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
    // The page paints every pixel, so nothing under it is painted first.
    PageWidget(int index, QWidget* parent) : QWidget(parent), index_(index) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // Each paint draws only the part it repaints: no picture of the whole
    // background is kept.
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        DrawPageBackground(p, size(), index_, event->rect());
    }

private:
    int index_;
};

class TitleBanner : public QWidget {
public:
    TitleBanner(int buttonsLeft, QWidget* parent) : QWidget(parent) {
        setFixedHeight(kTitleBandHeight);
        // Small buttons stand at the left end, after the window's reset and
        // find tools: the title takes the middle and the profile strip the right.
        setObjectName("titleBand");
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(buttonsLeft, 8, 10, 8);
        h->addStretch(1);
    }
    // Puts a small button at the left end of the band.
    void addButton(QPushButton* button) { static_cast<QHBoxLayout*>(layout())->insertWidget(0, button); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        PaintTitleBanner(p, rect(), "VURN PADWRIGHT  \u00b7  VANTORIX EDITION");
    }
};

QFont WindowFont() {
    QFont f;
    f.setFamilies({"DejaVu Sans", "Segoe UI", "Arial", "Helvetica"});
    f.setPixelSize(12);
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

MessageRequest CompletionRequest() {
    return {QMessageBox::Question, Q(kCompletionCaption), Q(kCompletionMessage)};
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
    setFixedSize(kClientWidth, kClientHeight);
    pictures_ = std::make_unique<PictureCache>(PictureCache::UserFolder());
    // One font for every label, button and input of the window.
    setFont(WindowFont());

    messageHook_ = [this](const MessageRequest& request) {
        QMessageBox* box = nullptr;
        std::unique_ptr<QMessageBox> once;
        if (completionBox_ && request.icon == completionBox_->icon() &&
            request.caption == completionBox_->windowTitle() && request.text == completionBox_->text())
            box = completionBox_.get();
        else
            box = (once = MakeMessageBox(request, this)).get();
        box->exec();
    };
    urlOpener_ = [](const QUrl& address) { QDesktopServices::openUrl(address); };
    generator_ = [](const Settings& s, const ClockTexts& clock) { return Generate(s, clock); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("LMDPageControl1");
    layout->addWidget(pages_);
    // The reset and find tools stand over the left end of every page's title
    // band; each page's own buttons follow them.
    bandButtonsLeft_ = installEditing(kTitleBandHeight) + 5;
    // Page 0 before the first frame, the other pages after it (placeholders
    // until then).
    builtPages_.assign(kPageCount, false);
    builtPages_[0] = true;
    pages_->addWidget(buildPage(static_cast<Page>(0)));
    for (int i = 1; i < kPageCount; ++i) pages_->addWidget(new QWidget(pages_));
    // The icon's five sizes are painted right after the first frame too.
    new AfterFirstPaint(pages_->widget(0), [this] {
        setWindowIcon(WindowIcon());
        buildNextPage();
    });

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
    int editingRight = bandButtonsLeft_;
    for (QPushButton* button : pages_->widget(0)->findChild<QWidget*>("titleBand")->findChildren<QPushButton*>())
        editingRight = std::max(editingRight, bandButtonsLeft_ + button->sizeHint().width());
    auto* bar = new RecoveryBar(this);
    bar->setGeometry(editingRight + 8, 4, strip->x() - editingRight - 18, kTitleBandHeight - 8);
    profiles_ = new ProfileKeeper(*this, *strip, *bar);
    connect(this, &MainWindow::settingsEdited, profiles_, &ProfileKeeper::settingsEdited);
    connect(this, &MainWindow::scriptDelivered, profiles_, &ProfileKeeper::scriptDelivered);
    setAcceptDrops(true);
    auto* previewKey = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(previewKey, &QShortcut::activated, this, &MainWindow::showPreview);

    refresh();
    showPage(0);
}

// The children go before this object does: the focus follower must not
// touch them while closing the preview moves the focus.
MainWindow::~MainWindow() { disconnect(qApp, &QApplication::focusChanged, this, nullptr); }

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
    if (next == builtPages_.end()) {
        // Last, Generate's confirmation box, so that it shows at once, and
        // the pictures painted for the next start.
        prepareCompletionBox();
        pictures_->writePending();
        return;
    }
    ensurePage(static_cast<int>(next - builtPages_.begin()));
    QTimer::singleShot(0, this, &MainWindow::buildNextPage);
}

// The box Generate shows, made ahead with its native window: building it at
// the click (its icon is looked up in the icon theme) would keep the box and
// the clipboard waiting.
void MainWindow::prepareCompletionBox() {
    if (completionBox_) return;
    completionBox_ = MakeMessageBox(CompletionRequest(), this);
    completionBox_->winId();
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
    auto* banner = new TitleBanner(bandButtonsLeft_, w);
    auto* preview = new BandButton("Preview", kBandLook, banner);
    preview->setObjectName("btnPreview");
    preview->setProperty("role", "band");
    preview->setToolTip("Shows the script Generate would deliver, and checks it (F5)");
    connect(preview, &QPushButton::clicked, this, &MainWindow::showPreview);
    banner->addButton(preview);
    v->addWidget(banner);
    v->addWidget(buildNavigationRow(index, w));

    auto* content = new QVBoxLayout;
    content->setContentsMargins(10, 8, 10, 4);
    content->setSpacing(8);
    bool bottomReached = false;
    std::map<std::pair<std::size_t, std::size_t>, std::vector<QWidget*>> alignedColumns;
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
            std::vector<QWidget*> panels;
            for (const PanelPlacement& placement : column.panels) {
                QWidget* panel = buildPanel(page, placement, w);
                if (stacked) panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
                col->addWidget(panel);
                panels.push_back(panel);
            }
            // Columns at the same place in bands of as many columns stand
            // at one x position, one band under the other.
            auto& group = alignedColumns[{band.columns.size(), static_cast<std::size_t>(&column - band.columns.data())}];
            group.insert(group.end(), panels.begin(), panels.end());
            if (stacked) col->addStretch(1);
            h->addLayout(col, 1);
        }
        content->addLayout(h);
    }
    if (!bottomReached) content->addStretch(1);
    v->addLayout(content, 1);
    // Label widths are measured in the page's own font and style.
    w->ensurePolished();
    for (const auto& [place, panels] : alignedColumns) AlignLabelColumns(panels);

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
        auto* b = new BandButton(Q(PageCaption(static_cast<Page>(i))), kNavLook, row);
        b->setObjectName(QString("nav%1").arg(i));
        b->setProperty("role", "nav");
        b->setCurrent(i == current);
        connect(b, &QPushButton::clicked, this, [this, i] { showPage(i); });
        h->addWidget(b, 1);
    }
    return row;
}

// Widgets are made with their parent: one polish each, none on re-parenting.
QWidget* MainWindow::buildPanel(Page page, const PanelPlacement& placement, QWidget* parent) {
    if (placement.panel == kCreditsPanel) return buildCredits(parent);
    if (placement.panel == kPictureButtonsPanel) return buildPictureButtons(parent);

    auto* frame = new Panel(parent);
    frame->setProperty("panel", Q(placement.panel));
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(8, 6, 8, 6);
    v->setSpacing(3);
    if (placement.heading) {
        v->addWidget(new HeadingLabel(Q(placement.panel), frame));
    }
    const PanelNotes* notes = NotesOf(page, placement.panel);
    if (notes)
        for (std::string_view line : notes->top) v->addWidget(NoteLabel(line, "note", frame));

    const std::vector<std::vector<PanelRow>> columns = PanelRows(page, placement);
    auto* h = new QHBoxLayout;
    h->setSpacing(14);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        auto* colBox = new QVBoxLayout;
        colBox->setSpacing(3);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(3);
        int r = 0;
        std::string_view lastHeading;
        for (const PanelRow& row : columns[c]) {
            const PanelRowItem& first = row.items.front();
            const std::string_view firstName = first.setting ? first.setting->name : first.binding->name;
            const RowHeading* rowHeading = RowHeadingOf(firstName);
            const std::string_view heading = rowHeading ? rowHeading->heading : std::string_view{};
            if (!heading.empty() && heading != lastHeading) {
                auto* label = new QLabel(Q(heading), frame);
                SetLabelRole(label, "rowHeading");
                grid->addWidget(label, r++, 0, 1, 2, Qt::AlignLeft);
            }
            lastHeading = heading;
            for (const SubHeading& sub : SubHeadings()) {
                if (sub.before != firstName) continue;
                auto* label = new QLabel(Q(sub.text), frame);
                SetLabelRole(label, "subheading");
                grid->addWidget(label, r++, 0, 1, 2, Qt::AlignLeft);
            }
            if (const ControllerPicture* picture = first.setting ? ControllerPictureOf(firstName) : nullptr) {
                const Logo drawn = picture->logo;
                auto* logo = new PictureButton(
                    pictures_->picture(Q(picture->objectName),
                                       [drawn] { return PaintControllerPicture(drawn, QSize(150, 92)); }),
                    frame);
                logo->setObjectName(Q(picture->objectName));
                logo->setAccessibleName(SpokenLogo(picture->logo));
                fixedHints_.insert(logo, Q(picture->hint));
                watchHints(logo);
                const Logo which = picture->logo;
                connect(logo, &QAbstractButton::clicked, this, [this, which] { clickLogo(which); });
                grid->addWidget(logo, r, 0);
            } else if (!heading.empty() && row.label.starts_with(heading)) {
                // Under its row heading the label keeps only its own part.
                auto* label = static_cast<QLabel*>(
                    makeLabel(Trimmed(row.label.substr(heading.size())), firstName, frame));
                label->setIndent(14);
                grid->addWidget(label, r, 0);
            } else {
                grid->addWidget(makeLabel(row.label, firstName, frame), r, 0);
            }
            auto* controls = new QHBoxLayout;
            controls->setSpacing(5);
            for (const PanelRowItem& item : row.items) {
                if (item.binding && item.binding->position == Position::Press) {
                    auto* plus = new QLabel("+", frame);
                    SetLabelRole(plus, "plus");
                    controls->addWidget(plus);
                }
                QWidget* control = item.setting ? makeSettingControl(*item.setting, frame)
                                                : makeBindingControl(*item.binding, frame);
                // A small switch is spoken with the row it stands in.
                if (item.setting && item.setting->label.empty() && !row.label.empty())
                    control->setAccessibleName(AccessibleName(row.label, {}, {}) + " " +
                                               AccessibleName({}, item.setting->hint, item.setting->name));
                controls->addWidget(control);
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
    auto* frame = new Panel(parent);
    frame->setObjectName("pnlCredits");
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(10, 8, 10, 8);
    v->setSpacing(2);
    for (const CreditGroup& group : Credits()) {
        auto* heading = new QLabel(Q(group.heading), frame);
        SetLabelRole(heading, "creditHeading");
        v->addWidget(heading);
        for (std::string_view name : group.names) {
            auto* label = new QLabel(Q(name), frame);
            SetLabelRole(label, "text");
            label->setIndent(14);
            v->addWidget(label);
        }
    }
    return frame;
}

QWidget* MainWindow::buildPictureButtons(QWidget* parent) {
    struct Button {
        const char* name;
        const char* spoken;
        ButtonPicture picture;
        std::function<void()> action;
    };
    const Button buttons[] = {
        {"btnDonate", "Donate", ButtonPicture::Donate, [this] { openAddress(DonateAddress(), true); }},
        {"btnGenerate", "Generate", ButtonPicture::Generate, [this] { generate(); }},
        {"btnYoutube", "Videos", ButtonPicture::Videos, [this] { openAddress(VideoAddress(), true); }},
        {"btnManualP", "Guide on this computer", ButtonPicture::LocalGuide, [this] { openAddress(LocalGuideAddress(), false); }},
        {"btnManual", "Guide on the web", ButtonPicture::WebGuide, [this] { openAddress(GuideFolderAddress(), true); }},
    };
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    h->setSpacing(24);
    h->addStretch(1);
    for (const Button& b : buttons) {
        const ButtonPicture drawn = b.picture;
        auto* button = new PictureButton(
            pictures_->picture(b.name, [drawn] { return PaintButtonPicture(drawn, QSize(210, 78)); }), row);
        button->setObjectName(b.name);
        button->setAccessibleName(b.spoken);
        connect(button, &QAbstractButton::clicked, this, b.action);
        h->addWidget(button);
    }
    h->addStretch(1);
    return row;
}

QWidget* MainWindow::makeLabel(std::string_view text, std::string_view controlName, QWidget* parent) {
    auto* label = new QLabel(Q(text), parent);
    SetLabelRole(label, "text");
    label->setObjectName("lbl" + Q(controlName));
    label->setTextFormat(Qt::PlainText);
    // The aim assists' labels are underlined, as the page's note says.
    if (const SettingDescriptor* d = FindSetting(controlName); d && d->kind == Kind::Switch) {
        const QuickToggleGroup* group = GroupWithMember(std::get<bool Settings::*>(d->member));
        if (group && group->group == ModGroup::AimAssist) {
            label->setProperty("assist", true);
            QFont f = label->font();
            f.setUnderline(true);
            label->setFont(f);
        }
    }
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
            auto* lamp = new Lamp(IsSmallSwitch(d), parent);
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
            auto* box = new PickList(parent);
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
    const ControllerPicture* picture = ControllerPictureOf(d.name);
    control->setAccessibleName(picture ? SpokenLogo(picture->logo) : AccessibleName(d.label, d.hint, d.name));
    if (IsModelGatedHint(d.name, d.hint)) modelHints_.insert(control);
    watchHints(control);
    return control;
}

QWidget* MainWindow::makeBindingControl(const BindingDescriptor& d, QWidget* parent) {
    auto* box = new PickList(parent);
    box->setObjectName(Q(d.name));
    box->setAccessibleName(AccessibleName(d.label, d.hint, d.name) +
                           (d.position == Position::Hold    ? " Hold"
                            : d.position == Position::Press ? " Press"
                                                            : ""));
    box->setEditable(false);
    // Every binding list has the window's font: measured once.
    if (bindingBoxWidth_ == 0) bindingBoxWidth_ = BindingBoxWidth(box->fontMetrics());
    box->setFixedWidth(bindingBoxWidth_);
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
    for (BandButton* b : pages_->widget(index)->findChildren<BandButton*>())
        if (b->property("role") == "nav") b->setCurrent(b->objectName() == QString("nav%1").arg(index));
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
    history_->record(settings_);
    refresh();
    emit settingsEdited();
}

void MainWindow::replaceSettings(const Settings& s) {
    settings_ = s;
    history_->record(settings_);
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
    refreshPreview();
}

// ---- Clock, Generate, links ----------------------------------------------------

void MainWindow::tickClock() {
    const ClockTexts now = CurrentClockTexts();
    time_->setText(QString::fromUtf8(now.time));
    date_->setText(QString::fromUtf8(now.date));
    refreshPreview();
}

ClockTexts MainWindow::clockTexts() const { return {time_->text().toStdString(), date_->text().toStdString()}; }

void MainWindow::showPreview() {
    if (!preview_) preview_ = new PreviewWindow(this);
    preview_->show();
    refreshPreview();
    preview_->raise();
    preview_->activateWindow();
}

void MainWindow::refreshPreview() {
    if (preview_ && preview_->isVisible()) preview_->showScript(generator_(settings_, clockTexts()), lastScript_);
}

std::optional<GenerationResult> MainWindow::checkedScript() {
    GenerationResult result = generator_(settings_, clockTexts());
    if (!result.ok()) {
        showMessage({QMessageBox::Warning, Q(kRefusalCaption), Q(RefusalMessage(result.missing))});
        return std::nullopt;
    }
    // A script that fails the check means the generator is wrong.
    if (const std::vector<CheckProblem> problems = CheckScript(result.delivered()); !problems.empty()) {
        showMessage({QMessageBox::Warning, "Script Not Generated",
                     "The script was not generated: it fails the script check, which means the generator "
                     "is at fault. Please report these problems:\n\n" +
                         QString::fromUtf8(DescribeProblems(problems)).trimmed()});
        return std::nullopt;
    }
    return result;
}

void MainWindow::noteDelivered(std::string_view script) {
    lastScript_ = script;
    refreshPreview();
}

void MainWindow::generate() {
    const std::optional<GenerationResult> result = checkedScript();
    if (!result) return;
    noteDelivered(result->delivered());
    QGuiApplication::clipboard()->setText(QString::fromUtf8(lastScript_), QClipboard::Clipboard);
    emit scriptDelivered();
    showMessage(CompletionRequest());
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
        case QEvent::ShortcutOverride:
            // Undo and redo belong to the window's history, not to a field's own.
            if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QAbstractSpinBox*>(watched)) {
                auto* key = static_cast<QKeyEvent*>(event);
                const bool ctrl = key->modifiers() & Qt::ControlModifier;
                if (ctrl && (key->key() == Qt::Key_Z || key->key() == Qt::Key_Y)) return true;
            }
            break;
        case QEvent::ToolTip: {
            auto* widget = qobject_cast<QWidget*>(watched);
            const QString text = widget ? hintText(widget) : QString();
            if (text.isEmpty()) {
                QToolTip::hideText();
                event->ignore();
            } else {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), Wrapped(text), widget);
            }
            return true;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace padwright
