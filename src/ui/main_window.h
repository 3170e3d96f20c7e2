// The main window: ten pages of settings reached through a row of navigation
// buttons, the clock, Generate and the link buttons. The page builder makes
// the pages and the binder ties their controls to the settings; the window
// keeps the actions. The player's work lives in the document: every user
// action is one of its operations, and the controls are redrawn from it.
#pragma once

#include <optional>
#include <QMessageBox>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "generator/frame.h"
#include "layout/window_texts.h"
#include "settings/settings.h"

class QAction;
class QCloseEvent;
class QContextMenuEvent;
class QWidget;
class QMenu;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QTimer;

namespace padwright {

class Binder;
class FindBar;
class PageBuilder;
class PictureCache;
class ProfileKeeper;
class PreviewWindow;
class ReviewDialog;
class TryItWindow;
class VersionsView;

// The window's natural size: it opens at it where the screen has room, and
// any smaller size shows the pages folded to its width, scrolling up and down.
inline constexpr int kClientWidth = 1366;
inline constexpr int kClientHeight = 836;
// The smallest it can be made.
inline constexpr int kSmallestWidth = 640;
inline constexpr int kSmallestHeight = 400;

// The size the window opens at on a screen whose free area is `available`,
// `frame` (the window manager's frame) around it: the natural size, or less
// where the screen is smaller.
QSize OpeningSize(const QRect& available, const QSize& frame);

// The three web addresses of the link buttons, fixed when the program is
// built (PADWRIGHT_DONATE_URL, PADWRIGHT_VIDEO_URL, PADWRIGHT_GUIDE_FOLDER_URL).
QUrl DonateAddress();
QUrl VideoAddress();
QUrl GuideFolderAddress();
// The user guide: beside the program when it runs from its build folder, or
// in the installed data folder (share/padwright) next to the program's bin/.
QUrl LocalGuideAddress();
// The guide file for a program in `programFolder`; the one beside it when
// neither exists.
QString LocalGuideFile(const QString& programFolder);

// A message box the window asks for: icon, caption and text.
struct MessageRequest {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
};

// The modal box that shows a message: one OK button, plain text.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRequest& request, QWidget* parent);
// What Generate's confirmation box says.
MessageRequest CompletionRequest();

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // Shows a modal message box and returns when it is closed.
    using MessageHook = std::function<void(const MessageRequest&)>;
    // Hands an address to the desktop's handler.
    using UrlOpener = std::function<void(const QUrl&)>;
    using Generator = Document::Generator;
    // Asks a yes/no question (caption, text); true for yes.
    using Confirmation = std::function<bool(const QString& caption, const QString& text)>;
    // Shows a review modally and returns once the player has chosen.
    using ReviewHook = std::function<void(ReviewDialog&)>;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The player's work. A front end's change to it (open, restore) is
    // followed by redraw().
    Document& document() { return document_; }
    const Document& document() const { return document_; }
    const Settings& settings() const { return document_.settings(); }
    // The delivered text of the last successful generation ("" before).
    const std::string& lastScript() const { return document_.lastCopy(); }

    void setMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }
    void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
    void setGenerator(Generator generator) { document_.setGenerator(std::move(generator)); }
    void setConfirmation(Confirmation confirm) { confirm_ = std::move(confirm); }
    void setReviewHook(ReviewHook hook) { reviewHook_ = std::move(hook); }

    // Builds every page not built yet. The window builds page 0 before its
    // first frame and the others right after it (a page asked for sooner is
    // built at once); tests call this to reach every control.
    void buildAllPages();

    // The hint a control shows now ("" when none).
    QString hintText(const QWidget* control) const;

    // Profiles: open, save, recent and the recovery copy.
    ProfileKeeper& profiles() { return *profiles_; }
    // Redraws every control, the undo buttons and the preview from the document.
    void redraw();
    // Puts the focus on the current page's navigation button: at start and
    // once a bar over the title band goes.
    void focusPage();
    void showMessage(const MessageRequest& request);
    // The script for the current settings and clock, or none when it is
    // refused (the refusal has been shown to the player).
    std::optional<GenerationResult> checkedScript();
    // A script left the program (clipboard or file): the preview marks the
    // lines that differ from it.
    void noteDelivered(std::string_view script);
    // The preview window, once opened (nullptr before).
    PreviewWindow* preview() const { return preview_; }
    // The Try it view, once opened (nullptr before).
    TryItWindow* tryIt() const { return tryIt_; }
    // The versions view (the Versions button, Ctrl+H), once opened (nullptr before).
    VersionsView* versionsView() const { return versionsView_; }
    // The document's versions changed (kept, named, read in): the view
    // redraws when it is open.
    void versionsChanged();

    // Editing: one history step per user action, the two resets (everything
    // only once the player agrees), finding a control (its page shown, the
    // focus on it, briefly highlighted).
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    void resetPage();
    void resetAll();
    void showControl(const QString& name);
    // Share codes through the clipboard: Copy puts the work's code there and
    // says how long it is; Paste shows what the code found there changes,
    // then takes all of it or the chosen pages, as one undo step.
    void copyShareCode();
    void pasteShareCode();
    // Another setup beside the work (a pasted code, an opened profile or
    // script): what it changes is shown page by page and the player's choice
    // applied, one undo step; `takeWhole` applies all of it (paste, open).
    // A file that changes nothing opens at once. True when anything was applied.
    struct Setup {
        SetupKind kind;
        std::string name;            // the file's name; "" for a code
        std::size_t codeLength = 0;  // a code's characters
        Settings settings;
        std::function<void()> takeWhole;
    };
    bool offerSetup(const Setup& setup);
    // A short notice over the title band that goes by itself.
    void showNotice(const QString& text);
    // The share-code actions (also on a right-click on the page).
    QAction* copyShareAction() const { return copyShare_; }
    QAction* pasteShareAction() const { return pasteShare_; }
    // Asks the player a yes/no question; true for yes.
    bool confirm(const QString& caption, const QString& text) { return confirm_(caption, text); }
    void startFind();
    void nextPage();
    void previousPage();
    FindBar* findBar() const;
    // The reset menu of the title band and of a right-click on the page.
    QMenu* resetMenu() const;

signals:
    // A user action on the settings (it may have left them as they were).
    void settingsEdited();
    // A script went to the clipboard.
    void scriptDelivered();

public slots:
    void showPage(int index);
    void tickClock();
    void generate();
    // Opens the preview (the Preview button, F5) or brings it forward.
    void showPreview();
    // Opens the Try it view (the Try it button, F6) or brings it forward.
    void showTryIt();
    // Opens the versions view or brings it forward.
    void showVersions();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* buildPage(int index);
    void ensurePage(int index);
    void buildNextPage();
    void prepareCompletionBox();
    // Places the reset, undo and redo buttons and the find field at the left
    // end of the title band; returns their right edge.
    int installEditing(int bandHeight);
    void followFocus(QWidget* was, QWidget* now);
    void bringIntoView(QWidget* control, int margin);
    // Puts the profile strip and the recovery bar at the ends of the band for
    // the width the pages have now.
    void placeBandTools();
    // Tab goes through the band left to right, then the page's rows.
    void orderTabs();
    // The size and place it was closed with, else centred on the screen at
    // the size that fits it; fitOnScreen() corrects that once the frame is known.
    void placeOnScreen();
    void fitOnScreen();

    void openAddress(const QUrl& address, bool minimize);
    void edited();
    void showUndoState();
    void refreshPreview();

    Document document_;

    QScrollArea* scroller_ = nullptr;
    QWidget* sheet_ = nullptr;  // the pages and the tools over their band
    QStackedWidget* pages_ = nullptr;
    QWidget* strip_ = nullptr;
    QWidget* recoveryBar_ = nullptr;
    int editingRight_ = 0;
    bool placed_ = false;
    std::vector<bool> builtPages_;
    QLabel* time_ = nullptr;
    QLabel* date_ = nullptr;
    QTimer* timer_ = nullptr;
    ProfileKeeper* profiles_ = nullptr;
    FindBar* find_ = nullptr;
    QMenu* resetMenu_ = nullptr;
    QAction* copyShare_ = nullptr;
    QAction* pasteShare_ = nullptr;
    QWidget* undoButton_ = nullptr;
    QWidget* redoButton_ = nullptr;
    QWidget* highlight_ = nullptr;
    QTimer* highlightTimer_ = nullptr;
    QWidget* focusRing_ = nullptr;
    QLabel* notice_ = nullptr;
    QTimer* noticeTimer_ = nullptr;

    MessageHook messageHook_;
    std::unique_ptr<QMessageBox> completionBox_;  // made after the pages
    std::unique_ptr<PictureCache> pictures_;      // controller and button pictures
    std::unique_ptr<Binder> binder_;              // the controls' views and hints
    std::unique_ptr<PageBuilder> builder_;
    UrlOpener urlOpener_;
    Confirmation confirm_;
    ReviewHook reviewHook_;
    PreviewWindow* preview_ = nullptr;
    TryItWindow* tryIt_ = nullptr;
    VersionsView* versionsView_ = nullptr;
};

}  // namespace padwright
