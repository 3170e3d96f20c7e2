#include "ui/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "document/messages.h"
#include "settings/model.h"
#include "ui/binder.h"
#include "ui/find_bar.h"
#include "ui/look.h"
#include "ui/page_builder.h"
#include "ui/picture_cache.h"
#include "ui/pictures.h"
#include "ui/preview_window.h"
#include "ui/profiles.h"
#include "ui/qt_text.h"
#include "ui/review_dialog.h"
#include "ui/try_it_window.h"
#include "ui/versions_view.h"

namespace padwright {
namespace {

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

QSettings Store() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "Padwright", "Padwright"); }

// What the scroll area shows: the page stack, with the window's tools over
// its title band as children of their own. It is as tall as the page shown
// needs at the width it is given, and the page stack fills it.
class Sheet : public QWidget {
public:
    Sheet(QWidget* parent, std::function<void()> resized) : QWidget(parent), resized_(std::move(resized)) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    void setPages(QStackedWidget* pages) { pages_ = pages; }
    // Folds by the width of the view, which the sheet may be wider than
    // until the page has folded.
    void watchView(QWidget* view) { view->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == parentWidget()) pageChanged();
        return QWidget::eventFilter(watched, event);
    }
    QSize minimumSizeHint() const override { return page() ? page()->minimumSizeHint().expandedTo({0, 0}) : QSize(); }
    QSize sizeHint() const override { return QSize(kClientWidth, kClientHeight); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        if (!page()) return -1;
        return std::max(page()->minimumSizeHint().height(), page()->heightForWidth(width));
    }
    // A page narrower than its own width folds its panels (FoldingBox).
    void foldPages() {
        if (!pages_) return;
        for (int i = 0; i < pages_->count(); ++i) {
            QWidget* page = pages_->widget(i);
            if (!page->layout()) continue;
            if (!page->property("ownWidth").isValid()) page->setProperty("ownWidth", page->minimumSizeHint().width());
            const int view = parentWidget() ? parentWidget()->width() : width();
            const bool narrow = view < page->property("ownWidth").toInt();
            if (page->property("narrow").isValid() && page->property("narrow").toBool() == narrow) continue;
            page->setProperty("narrow", narrow);
            // The notes along its bottom go on over lines there.
            for (QLabel* label : page->findChildren<QLabel*>()) {
                const QVariant role = label->property("role");
                if (role == "pageNote") label->setWordWrap(narrow);
            }
            for (QLayout* layout : page->findChildren<QLayout*>()) layout->invalidate();
            if (page->layout()) page->layout()->invalidate();
        }
    }
    // The page's needs changed (another page, a fold): the scroll area asks again.
    void pageChanged() {
        foldPages();
        updateGeometry();
        if (QWidget* area = parentWidget() ? parentWidget()->parentWidget() : nullptr)
            QCoreApplication::postEvent(area, new QEvent(QEvent::LayoutRequest));
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) pageChanged();
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent*) override {
        foldPages();
        if (pages_) pages_->setGeometry(rect());
        resized_();
    }

private:
    QWidget* page() const { return pages_ ? pages_->currentWidget() : nullptr; }
    QStackedWidget* pages_ = nullptr;
    std::function<void()> resized_;
};

// Tab stops of a widget and its children, in the order they were made: a
// page's are its rows in reading order.
void AddTabStops(QWidget* root, std::vector<QWidget*>& stops) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || w->isWindow()) continue;
        stops.push_back(w);
    }
}

QFont WindowFont() {
    QFont f;
    f.setFamilies(FontFamilies());
    f.setPixelSize(12);
    return f;
}

}  // namespace

QSize OpeningSize(const QRect& available, const QSize& frame) {
    return QSize(kClientWidth, kClientHeight)
        .boundedTo(available.size() - frame)
        .expandedTo(QSize(kSmallestWidth, kSmallestHeight));
}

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
    setMinimumSize(kSmallestWidth, kSmallestHeight);
    resize(kClientWidth, kClientHeight);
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
    reviewHook_ = [](ReviewDialog& review) { review.exec(); };
    confirm_ = [this](const QString& caption, const QString& text) {
        return QMessageBox::question(this, caption, text, QMessageBox::Yes | QMessageBox::Cancel,
                                     QMessageBox::Cancel) == QMessageBox::Yes;
    };
    // An edit is the document's operation, then every control is redrawn.
    const auto edit = [this](auto operation) {
        return [this, operation](auto... arguments) {
            (document_.*operation)(arguments...);
            edited();
        };
    };
    binder_ = std::make_unique<Binder>(EditActions{
        .clickSwitch = edit(&Document::clickSwitch),
        .clickLogo = edit(&Document::clickLogo),
        .stepNumber = edit(&Document::stepNumber),
        .setText = edit(&Document::setText),
        .pickChoice = edit(&Document::setChoice),
        .pickBinding = edit(&Document::pickBinding),
        .endTyping = [this] { document_.endTyping(); },
    });

    // A window smaller than the pages' own size scrolls them up and down;
    // the pages fold their panels to its width, so that nothing needs
    // scrolling sideways.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName("pageScroller");
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    scroller_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scroller_);
    auto* sheet = new Sheet(nullptr, [this] { placeBandTools(); });
    sheet_ = sheet;
    sheet_->setObjectName("pageSheet");
    scroller_->setWidget(sheet_);
    sheet->watchView(scroller_->viewport());
    pages_ = new QStackedWidget(sheet_);
    pages_->setObjectName("LMDPageControl1");
    sheet->setPages(pages_);
    // The reset and find tools stand over the left end of every page's title
    // band; each page's own buttons follow them. The profile strip stands at
    // its right end, whose room the title leaves free.
    const int bandButtonsLeft = installEditing(kTitleBandHeight) + 5;
    auto* strip = new ProfileStrip(sheet_);
    strip->setFixedSize(strip->sizeHint());
    strip_ = strip;
    builder_ = std::make_unique<PageBuilder>(*binder_, *pictures_,
                                             PageActions{
                                                 .showPage = [this](int index) { showPage(index); },
                                                 .showPreview = [this] { showPreview(); },
                                                 .showTryIt = [this] { showTryIt(); },
                                                 .donate = [this] { openAddress(DonateAddress(), true); },
                                                 .generate = [this] { generate(); },
                                                 .videos = [this] { openAddress(VideoAddress(), true); },
                                                 .localGuide = [this] { openAddress(LocalGuideAddress(), false); },
                                                 .webGuide = [this] { openAddress(GuideFolderAddress(), true); },
                                             },
                                             bandButtonsLeft, strip->width() + 20);
    // Page 0 before the first frame, the other pages after it (placeholders
    // until then).
    builtPages_.assign(kPageCount, false);
    builtPages_[0] = true;
    pages_->addWidget(buildPage(0));
    for (int i = 1; i < kPageCount; ++i) pages_->addWidget(new QWidget(pages_));
    // The icon's five sizes are painted right after the first frame too.
    // The versions of earlier sessions are read in then too: decoding a
    // few hundred of them would hold up the first frame.
    new AfterFirstPaint(pages_->widget(0), [this] {
        setWindowIcon(WindowIcon());
        profiles_->syncVersions();
        fitOnScreen();
        buildNextPage();
    });

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &MainWindow::tickClock);
    timer_->start();

    // The recovery bar stands over the band between the band's tools and
    // the strip while it is shown.
    const QWidget* tools = pages_->widget(0)->findChild<QWidget*>("bandTools");
    editingRight_ = tools->x() + tools->width();
    auto* bar = new RecoveryBar(sheet_);
    recoveryBar_ = bar;
    placeBandTools();
    profiles_ = new ProfileKeeper(*this, *strip, *bar);
    connect(this, &MainWindow::settingsEdited, profiles_, &ProfileKeeper::settingsEdited);
    connect(this, &MainWindow::scriptDelivered, profiles_, &ProfileKeeper::scriptDelivered);
    setAcceptDrops(true);
    for (const QKeySequence& keys : KeysOfAction("preview"))
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &MainWindow::showPreview);
    for (const QKeySequence& keys : KeysOfAction("tryIt"))
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &MainWindow::showTryIt);

    redraw();
    showPage(0);
    orderTabs();
    // The page, not the find field, has the focus at start.
    focusPage();
}

void MainWindow::placeBandTools() {
    if (!strip_ || !recoveryBar_) return;
    const int width = sheet_->width();
    strip_->move(width - strip_->width() - 10, (kTitleBandHeight - strip_->height()) / 2);
    recoveryBar_->setGeometry(editingRight_ + 8, 4, strip_->x() - editingRight_ - 18, kTitleBandHeight - 8);
}

void MainWindow::orderTabs() {
    std::vector<QWidget*> stops;
    for (const char* name : {"btnReset", "btnUndo", "btnRedo"})
        if (auto* tool = sheet_->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) stops.push_back(tool);
    stops.push_back(find_);
    for (const char* tool : {"btnPreview", "btnTryIt"})
        for (int i = 0; i < pages_->count(); ++i)
            if (auto* button = pages_->widget(i)->findChild<QWidget*>(tool)) stops.push_back(button);
    AddTabStops(recoveryBar_, stops);
    // The strip's buttons in its rows, each left to right.
    const std::size_t stripFrom = stops.size();
    AddTabStops(strip_, stops);
    std::stable_sort(stops.begin() + stripFrom, stops.end(), [this](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(strip_, a->rect().center()), pb = b->mapTo(strip_, b->rect().center());
        if (std::abs(pa.y() - pb.y()) > a->height() / 2) return pa.y() < pb.y();
        return pa.x() < pb.x();
    });
    for (int i = 0; i < pages_->count(); ++i) {
        const std::size_t before = stops.size();
        AddTabStops(pages_->widget(i), stops);
        // The band's own buttons are already in place.
        stops.erase(std::remove_if(stops.begin() + before, stops.end(),
                                   [](QWidget* w) {
                                       return w->objectName() == "btnPreview" || w->objectName() == "btnTryIt";
                                   }),
                    stops.end());
    }
    for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

// ---- Size and place --------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        placeOnScreen();
    }
    QWidget::showEvent(event);
}

void MainWindow::placeOnScreen() {
    const QByteArray geometry = Store().value("window/geometry").toByteArray();
    if (!geometry.isEmpty() && restoreGeometry(geometry)) return;
    QScreen* on = screen();
    if (!on) return;
    const QRect available = on->availableGeometry();
    // Before it is shown the window has no frame yet: a title bar's room is
    // kept when the natural size would not leave it.
    constexpr QSize kFrameGuess(8, 32);
    const QSize natural(kClientWidth, kClientHeight);
    const QSize fits = available.size().expandedTo(natural + kFrameGuess) == available.size()
                           ? natural
                           : OpeningSize(available, kFrameGuess);
    resize(fits);
    const QSize outer = fits + kFrameGuess;
    move(available.left() + std::max(0, (available.width() - outer.width()) / 2),
         available.top() + std::max(0, (available.height() - outer.height()) / 2));
}

// With its frame known, a window that reaches past the screen's free area is
// made to fit it.
void MainWindow::fitOnScreen() {
    QScreen* on = screen();
    if (!on || isMaximized() || isFullScreen()) return;
    const QRect available = on->availableGeometry();
    const QRect outer = frameGeometry();
    if (available.contains(outer)) return;
    const QSize frame = outer.size() - size();
    resize(OpeningSize(available, frame));
    const QRect now = frameGeometry();
    move(std::clamp(now.left(), available.left(), std::max(available.left(), available.right() + 1 - now.width())),
         std::clamp(now.top(), available.top(), std::max(available.top(), available.bottom() + 1 - now.height())));
}

// The children go before this object does: the focus follower must not
// touch them while closing the preview moves the focus.
MainWindow::~MainWindow() { disconnect(qApp, &QApplication::focusChanged, this, nullptr); }

// ---- Building the pages ------------------------------------------------------

void MainWindow::ensurePage(int index) {
    if (builtPages_[index]) return;
    builtPages_[index] = true;
    QWidget* placeholder = pages_->widget(index);
    pages_->insertWidget(index, buildPage(index));
    pages_->removeWidget(placeholder);
    delete placeholder;
    binder_->refresh(settings());
    orderTabs();
}

// One page per turn of the event loop, so that input stays answered. The
// buttons page, several times the others' work, comes last: a click right
// after the first frame then waits for a small page, not for it.
void MainWindow::buildNextPage() {
    constexpr int kLargest = static_cast<int>(Page::pge1Buttons);
    auto next = std::find(builtPages_.begin(), builtPages_.end(), false);
    if (next == builtPages_.begin() + kLargest)
        if (auto other = std::find(next + 1, builtPages_.end(), false); other != builtPages_.end()) next = other;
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
// the clipboard waiting. By default Qt then makes every child of its parent
// native too; the focus ring, raised over the focused control, would then be
// a native window of its own and take that control's clicks.
void MainWindow::prepareCompletionBox() {
    if (completionBox_) return;
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    completionBox_ = MakeMessageBox(CompletionRequest(), this);
    completionBox_->winId();
}

void MainWindow::buildAllPages() {
    for (int i = 0; i < kPageCount; ++i) ensurePage(i);
}

QWidget* MainWindow::buildPage(int index) {
    QWidget* page = builder_->buildPage(static_cast<Page>(index), pages_);
    // The clock's texts, kept as hidden labels of the first page.
    if (index == static_cast<int>(Page::pge0Menu)) {
        time_ = new QLabel(page);
        time_->setObjectName("Time");
        time_->hide();
        date_ = new QLabel(page);
        date_->setObjectName("Date");
        date_->hide();
    }
    return page;
}

// ---- User actions --------------------------------------------------------------

// Each page has its own navigation row: the focus moves to the same button
// of the page shown, so that it stays where the player clicked. It moves
// once, straight there: the page shown takes it before the one it was on
// hides, which would pass it on along the Tab order first.
void MainWindow::showPage(int index) {
    if (index < 0 || index >= pages_->count()) return;
    ensurePage(index);
    QWidget* next = pages_->widget(index);
    QWidget* shown = pages_->currentWidget();
    QWidget* focused = QApplication::focusWidget();
    QWidget* target = nullptr;
    if (focused && next != shown && shown->isAncestorOf(focused)) {
        if (focused->property("role") == "nav") target = next->findChild<BandButton*>(focused->objectName());
        if (!target && next->focusWidget() && next->isAncestorOf(next->focusWidget())) target = next->focusWidget();
        if (!target) target = next->findChild<BandButton*>(QString("nav%1").arg(index));
    }
    for (BandButton* b : next->findChildren<BandButton*>())
        if (b->property("role") == "nav") b->setCurrent(b->objectName() == QString("nav%1").arg(index));
    if (target) {
        next->show();
        target->setFocus(Qt::OtherFocusReason);
    }
    pages_->setCurrentIndex(index);
    static_cast<Sheet*>(sheet_)->pageChanged();
}

void MainWindow::focusPage() {
    const int index = pages_->currentIndex();
    if (auto* nav = pages_->widget(index)->findChild<BandButton*>(QString("nav%1").arg(index)))
        nav->setFocus(Qt::OtherFocusReason);
}

// A user action: redraw, and tell the profiles, which see whether it changed anything.
void MainWindow::edited() {
    redraw();
    emit settingsEdited();
}

void MainWindow::redraw() {
    binder_->refresh(settings());
    showUndoState();
    refreshPreview();
    // A changed script runs from its start.
    if (tryIt_ && tryIt_->isVisible()) tryIt_->reload();
    versionsChanged();
}

// ---- Clock, Generate, links ----------------------------------------------------

// The hidden labels show the document's clock; Generate and the preview ask
// the document itself, so that they never wait for the first tick.
void MainWindow::tickClock() {
    const ClockTexts now = document_.clockTexts();
    time_->setText(QString::fromUtf8(now.time));
    date_->setText(QString::fromUtf8(now.date));
    refreshPreview();
}


void MainWindow::showPreview() {
    if (!preview_) {
        preview_ = new PreviewWindow(this);
        connect(preview_, &PreviewWindow::placesToggled, this, &MainWindow::refreshPreview);
    }
    preview_->show();
    refreshPreview();
    preview_->raise();
    preview_->activateWindow();
}

void MainWindow::showTryIt() {
    if (!tryIt_) tryIt_ = new TryItWindow(document_, this);
    else if (!tryIt_->isVisible()) tryIt_->reload();
    tryIt_->show();
    tryIt_->raise();
    tryIt_->activateWindow();
}

void MainWindow::showVersions() {
    // What other windows kept since is read in first.
    profiles_->syncVersions();
    if (!versionsView_) versionsView_ = new VersionsView(*this);
    versionsView_->refresh();
    versionsView_->show();
    versionsView_->raise();
    versionsView_->activateWindow();
}

void MainWindow::versionsChanged() {
    if (versionsView_ && versionsView_->isVisible()) versionsView_->refreshIfChanged();
}

void MainWindow::refreshPreview() {
    if (!preview_ || !preview_->isVisible()) return;
    // Traced only when asked: the place of each line in the code.
    preview_->showScript(preview_->showsPlaces() ? document_.tracedScript(document_.clockTexts()) : document_.script(),
                         lastScript());
}

std::optional<GenerationResult> MainWindow::checkedScript() {
    Document::Generated generated = document_.generate();
    if (!generated.result) {
        showMessage({QMessageBox::Warning, Q(generated.refusal.caption), Q(generated.refusal.text)});
        return std::nullopt;
    }
    return std::move(generated.result);
}

void MainWindow::noteDelivered(std::string_view script) {
    document_.delivered(script);
    refreshPreview();
    versionsChanged();
}

void MainWindow::generate() {
    const std::optional<GenerationResult> result = checkedScript();
    if (!result) return;
    noteDelivered(result->delivered());
    QGuiApplication::clipboard()->setText(QString::fromUtf8(lastScript()), QClipboard::Clipboard);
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
    if (!profiles_->mayClose()) {
        event->ignore();
        return;
    }
    Store().setValue("window/geometry", saveGeometry());
    event->accept();
}

namespace {
// The local files of a drop.
QStringList DroppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}
}  // namespace

// Local files are taken, several too: those are refused with a word rather
// than with the drag's sign alone.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop has finished, so that a message box does not
    // stand inside the drag.
    QTimer::singleShot(0, this, [this, files] {
        if (files.size() == 1) {
            profiles_->open(files.front());
            return;
        }
        const Message refused = OneFileAtATime(static_cast<std::size_t>(files.size()));
        showMessage({QMessageBox::Warning, Q(refused.caption), Q(refused.text)});
    });
}

// ---- Hints ---------------------------------------------------------------------

QString MainWindow::hintText(const QWidget* control) const { return binder_->hintText(control); }

}  // namespace padwright
