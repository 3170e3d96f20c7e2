// Profiles in the window: the strip in the title band (name, unsaved mark,
// Recent, Open, Save, Save As, Save Script As), the bar that offers the last
// session's settings, and the keeper behind them that opens, saves and keeps
// the recovery copy.
#pragma once

#include <QWidget>
#include <QObject>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "platform/platform.h"
#include "settings/profile.h"

class QFileDialog;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace padwright {

class MainWindow;

class ProfileStrip : public QWidget {
    Q_OBJECT

public:
    explicit ProfileStrip(QWidget* parent);

    // "Untitled" or the profile's name, with a mark for unsaved changes.
    void showProfile(const QString& name, const QString& path, bool unsaved);
    // The entries of the Recent list; missing files are greyed.
    void showRecent(const RecentProfiles& recent);
    QMenu* recentMenu() const { return recentMenu_; }

signals:
    void versionsClicked();
    void openClicked();
    void saveClicked();
    void saveAsClicked();
    void saveScriptClicked();
    void recentChosen(const QString& path);
    void removeMissingClicked();
    void clearRecentClicked();

private:
    QLabel* name_ = nullptr;
    QToolButton* recent_ = nullptr;
    QMenu* recentMenu_ = nullptr;
};

// "Restore the settings from your last session", with Restore and Dismiss;
// or a notice about the recovery copies, with Dismiss alone.
class RecoveryBar : public QWidget {
    Q_OBJECT

public:
    explicit RecoveryBar(QWidget* parent);
    // Shows `text`; Restore only when there is something to restore.
    void offer(const QString& text, bool restorable);

protected:
    void paintEvent(QPaintEvent*) override;

signals:
    void restoreClicked();
    void dismissClicked();

private:
    QLabel* text_ = nullptr;
    QPushButton* restore_ = nullptr;
};

// Under the name field of a save dialog (Qt's own, not the desktop's), a
// note saying why a name is refused when it is too long for the file system
// (Save greys out then): the name as it would be written, `suffix` added to
// a new name that has none.
void ExplainLongNames(QFileDialog& dialog, const QString& suffix);

// What the player chooses when unsaved changes would be lost.
enum class KeepChanges { Save, Discard, Cancel };

// The file dialogs the keeper asks for.
enum class FileDialog { OpenProfile, SaveProfile, SaveScript };

// Opens, saves and keeps the recovery copy of the window's document: it reads
// and writes the files and asks the player; what the work is, and every rule
// about it, is the document's.
class ProfileKeeper : public QObject {
    Q_OBJECT

public:
    // Returns the chosen path, or "" when the player cancels.
    using FileChooser = std::function<QString(FileDialog kind, const QString& suggestion)>;
    // Asks Save / Discard / Cancel with the document's question.
    using ChangesQuestion = std::function<KeepChanges(const QString& question)>;

    ProfileKeeper(MainWindow& window, ProfileStrip& strip, RecoveryBar& bar);
    ~ProfileKeeper() override;

    // The profile's path ("" when untitled), its name, its unsaved mark.
    QString profilePath() const;
    QString profileName() const;
    bool unsavedChanges() const;
    const RecentProfiles& recent() const { return recent_; }
    // The state folder ("" when there is none to use) and its files. Each
    // window keeps its own recovery copy, `recovery-ID.json`, locked by
    // `recovery-ID.lock` while the window runs.
    static QString StateFolder();
    QString recoveryFile() const { return recoveryFile_; }
    static QString RecentFile();
    // The versions of every window, `versions.json`: one file that each
    // window reads in and writes back whole under `versions.lock`, so that
    // two windows keep one history and neither loses the other's versions.
    static QString VersionsFile();

    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void setChangesQuestion(ChangesQuestion question) { askChanges_ = std::move(question); }

    // Opens a profile or a script once the player has reviewed what it
    // changes (all of it, or the chosen pages); false when nothing changed.
    bool open(const QString& path);
    bool openChosen();
    bool save();
    bool saveAs();
    bool saveScriptAs();
    void restore();
    void dismiss();
    void removeMissing();
    void clearRecent();

    // Versions: reads in what other windows kept, and writes this window's
    // when they changed (under the lock, through the crash-safe writer).
    void syncVersions();
    // Brings a version back with its profile, as one undo step.
    bool bringBack(const std::string& id);
    // Writes a version as a profile or as a script to a file the player
    // chooses; the work stays as it is.
    bool exportProfile(const std::string& id);
    bool exportScript(const std::string& id);

    // From the window: the settings changed; a script was delivered.
    void settingsEdited();
    void scriptDelivered();
    // The window is about to close: asks about a named profile's unsaved
    // changes; false keeps the window open.
    bool mayClose();
    // Writes a pending recovery copy at once.
    void writeRecoveryNow();
    // Shows the profile's name and mark in the strip.
    void showState();

private:
    bool keepChangesFirst();
    bool opened(bool applied);
    bool saveTo(const QString& path);
    void replaced();
    void remember(const QString& path);
    void writeRecent();
    void warn(const Message& message);
    // Writes a file of the player's; when that fails, warns with the message
    // `notWritten` makes of the reason.
    bool writeOrWarn(const QString& path, std::string_view bytes, Message (*notWritten)(std::string_view));
    // Recovery copies of windows that ended: offered one by one, those that
    // cannot be read moved aside and named.
    void findEarlierCopies();
    void offerNext();
    void notice(const QString& text);
    // Says once, over the title band, that the state folder keeps nothing.
    void notKept(const std::string& why);
    void forgetCopy(const QString& file);
    // Moves an unreadable state file aside under a dated name beginning
    // with `prefix`; the name it is kept under.
    static QString KeepAside(const QString& file, const QString& prefix);
    // A profile's file as it is on disk now, when it reads as one.
    static std::optional<std::string> OnDisk(const std::string& path);

    MainWindow& window_;
    Document& doc_;
    ProfileStrip& strip_;
    RecoveryBar& bar_;
    QTimer* recoveryTimer_ = nullptr;

    std::string recoveryText_;  // the recovery copy as last written
    bool discarded_ = false;    // the player discarded the changes at closing
    RecentProfiles recent_;
    QString recoveryFile_;      // this window's copy; "" without a state folder
    platform::ProcessLock lock_;  // held on recovery-ID.lock while the window runs
    // What the bar shows next: a copy's file and text, or a notice alone.
    struct Pending {
        QString file;
        std::string text;
        QString notice;
    };
    std::vector<Pending> pending_;
    bool toldNotKept_ = false;  // the player was told once that nothing is kept
    std::uint64_t versionsWritten_ = 0;  // the document's versions revision last written
    bool versionsLeftAlone_ = false;     // the file is of a later format: never written

    FileChooser chooseFile_;
    ChangesQuestion askChanges_;
};

}  // namespace padwright
