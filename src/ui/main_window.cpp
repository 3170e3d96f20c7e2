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

QFont WindowFont() {
    QFont f;
    f.setFamilies(FontFamilies());
    f.setPixelSize(12);
    return f;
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

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("LMDPageControl1");
    layout->addWidget(pages_);
    // The reset and find tools stand over the left end of every page's title
    // band; each page's own buttons follow them.
    const int bandButtonsLeft = installEditing(kTitleBandHeight) + 5;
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
                                             bandButtonsLeft);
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
    const QWidget* tools = pages_->widget(0)->findChild<QWidget*>("bandTools");
    const int editingRight = tools->x() + tools->width();
    auto* bar = new RecoveryBar(this);
    bar->setGeometry(editingRight + 8, 4, strip->x() - editingRight - 18, kTitleBandHeight - 8);
    profiles_ = new ProfileKeeper(*this, *strip, *bar);
    connect(this, &MainWindow::settingsEdited, profiles_, &ProfileKeeper::settingsEdited);
    connect(this, &MainWindow::scriptDelivered, profiles_, &ProfileKeeper::scriptDelivered);
    setAcceptDrops(true);
    for (const QKeySequence& keys : KeysOfAction("preview"))
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &MainWindow::showPreview);
    auto* tryItKey = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(tryItKey, &QShortcut::activated, this, &MainWindow::showTryIt);

    redraw();
    showPage(0);
    // The page, not the find field, has the focus at start.
    focusPage();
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
// of the page shown, so that it stays where the player clicked.
void MainWindow::showPage(int index) {
    if (index < 0 || index >= pages_->count()) return;
    ensurePage(index);
    QWidget* focused = QApplication::focusWidget();
    const bool onNavigation = focused && focused->property("role") == "nav" && pages_->isAncestorOf(focused);
    pages_->setCurrentIndex(index);
    for (BandButton* b : pages_->widget(index)->findChildren<BandButton*>()) {
        if (b->property("role") != "nav") continue;
        b->setCurrent(b->objectName() == QString("nav%1").arg(index));
        if (onNavigation && b->objectName() == focused->objectName()) b->setFocus(Qt::OtherFocusReason);
    }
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
    if (profiles_->mayClose()) event->accept();
    else event->ignore();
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
