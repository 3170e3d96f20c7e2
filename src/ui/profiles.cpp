/*
 * Opens, saves and exports profiles and scripts for the main window, and keeps its recovery copy,
 * the recent list and the versions file on disk. The strip and the bar only draw and emit signals;
 * the keeper answers these, works on the document and tells both widgets what to show. Edits start
 * a timer that ends in writeRecoveryNow, which also syncs the versions file; saving, opening and
 * closing call it directly. Each window holds a lock beside its own recovery copy, so that a later
 * start can tell the copies of ended windows from those in use. Such copies and the notices to the
 * player wait in one queue, whose front entry the bar shows.
 */
#include "ui/profiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>

#include "platform/file_read.h"
#include "layout/tool_texts.h"
#include "platform/platform.h"
#include "text/message_text.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/user_folders.h"

namespace padwright {
namespace {

// A new file named without the suffix gets it (a name with other dots, as
// "Aim v2.1", too); an existing file keeps the name it has.
QString ChosenWithSuffix(const QString& path, std::string_view suffix) {
    return QFileInfo::exists(path) ? path : QString::fromStdString(WithSuffix(path.toStdString(), suffix));
}

// The profile's name: yellow while it has unsaved changes.
const QColor kSavedName(0xe6, 0xed, 0xf9);

// The widest a Recent entry is drawn, in pixels; a longer name is cut in
// its middle, and its tooltip shows the whole path.
constexpr int kRecentEntryWidth = 420;
// A path the system opens is at most this long; a tooltip shows no more.
constexpr std::size_t kLongestPath = 4096;
constexpr int kTooltipLine = 100;

// A long path in lines of at most kTooltipLine characters, each broken
// after a folder's slash where there is one.
QString FoldedPath(const QString& path) {
    // A path over the limit is shortened before it is folded: one of 5000 characters keeps its
    // first 2048 and its last 2048 with an ellipsis between, 4097 in all.
    QStringList lines;
    // Longer than any the system opens: its start and its end.
    QString rest = path.size() <= qsizetype(kLongestPath)
                       ? path
                       : path.left(kLongestPath / 2) + QChar(0x2026) + path.right(kLongestPath / 2);
    while (rest.size() > kTooltipLine) {
        // The search runs backwards from index 99, so the slash may be the 100th character and a
        // line never gets longer than that. A slash at index 0 is passed over, as it would leave
        // "/" alone on a line; without another one the line is cut hard at 100. A path of 130
        // characters whose last slash in reach is at index 79 gives lines of 80 and 50.
        const qsizetype slash = rest.lastIndexOf('/', kTooltipLine - 1);
        const qsizetype cut = slash > 0 ? slash + 1 : kTooltipLine;
        lines << rest.left(cut);
        rest.remove(0, cut);
    }
    lines << rest;
    return lines.join('\n');
}

// Shared by the strip and the recovery bar. The size is in pixels, as their margins and spacings
// are, so it does not follow the screen's points per inch.
QFont StripFont() {
    QFont f;
    f.setFamilies(FontFamilies());
    f.setPixelSize(10);
    return f;
}

}  // namespace

// ---- The strip -------------------------------------------------------------------

ProfileStrip::ProfileStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("profileStrip");
    setFont(StripFont());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);

    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    name_ = new QLabel(this);
    name_->setObjectName("profileName");
    // A label guesses the format by default, and a profile name that looks like markup would be
    // drawn as rich text.
    name_->setTextFormat(Qt::PlainText);
    name_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetBold(name_);
    SetTextColor(name_, kSavedName);
    recent_ = new BandToolButton(QString::fromUtf8("Recent \u25be"), kStripLook, this);
    recent_->setObjectName("btnRecent");
    // A click opens the menu at once. Its aboutToShow signal then makes the keeper fill the list
    // anew, so the menu needs no refresh while it is closed.
    recent_->setPopupMode(QToolButton::InstantPopup);
    recentMenu_ = new QMenu(recent_);
    recentMenu_->setObjectName("recentMenu");
    // Menus do not show the tooltips of their actions unless told to, and the Recent entries carry
    // their whole path there.
    recentMenu_->setToolTipsVisible(true);
    recent_->setMenu(recentMenu_);
    auto* versions = new BandButton(Q(kVersionsButton), kStripLook, this);
    versions->setObjectName("btnVersions");
    versions->setToolTip(Q(WithKeys(kVersionsTooltip, "versions")));
    versions->setFocusPolicy(Qt::StrongFocus);
    connect(versions, &QPushButton::clicked, this, &ProfileStrip::versionsClicked);
    top->addWidget(name_, 1);
    top->addWidget(versions);
    top->addWidget(recent_);
    v->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    // Each row ties a button to one of the strip's own signals, so one loop can make and connect
    // them all. The strip passes the click on and touches no file itself.
    struct Button {
        const char* name;
        const char* text;
        const char* hint;
        void (ProfileStrip::*signal)();
    };
    const Button list[] = {
        {"btnOpen", "Open", "Open a profile (Ctrl+O)", &ProfileStrip::openClicked},
        {"btnSave", "Save", "Save the profile (Ctrl+S)", &ProfileStrip::saveClicked},
        {"btnSaveAs", "Save As", "Save the profile under a new name (Ctrl+Shift+S)", &ProfileStrip::saveAsClicked},
        {"btnSaveScript", "Save Script As...", "Write the script to a .gpc file (Ctrl+Alt+S)",
         &ProfileStrip::saveScriptClicked},
    };
    // Reached with Tab as every other button of the window.
    recent_->setFocusPolicy(Qt::StrongFocus);
    for (const Button& b : list) {
        auto* button = new BandButton(b.text, kStripLook, this);
        button->setObjectName(b.name);
        button->setToolTip(b.hint);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QPushButton::clicked, this, b.signal);
        buttons->addWidget(button);
    }
    v->addLayout(buttons);
    // The name gets what the wider row below leaves it: the strip's width less the two buttons
    // beside it and two gaps of 4 pixels. This has to come last, as the size hint counts the
    // buttons only once they are in the layout. showProfile cuts the name to this width.
    name_->setMaximumWidth(sizeHint().width() - recent_->sizeHint().width() - versions->sizeHint().width() - 8);
}

void ProfileStrip::showProfile(const QString& name, const QString& path, bool unsaved) {
    const QString shown = Q(ShownProfileName(name.toStdString(), unsaved));
    name_->setText(name_->fontMetrics().elidedText(shown, Qt::ElideMiddle, name_->maximumWidth()));
    name_->setToolTip(Q(ProfileTooltip(path.toStdString(), unsaved)));
    // A screen reader reads the whole name, not the cut one.
    const QString spoken = unsaved ? name + ", unsaved changes" : name;
    name_->setAccessibleName(spoken);
    setAccessibleName("Profile " + spoken);
    // The property remembers the state drawn last, so the colour is set only when it changes.
    // Before the first call it is unset and reads as false, which agrees with the saved colour the
    // constructor gave the label.
    if (name_->property("unsaved").toBool() != unsaved) {
        name_->setProperty("unsaved", unsaved);
        SetTextColor(name_, unsaved ? kFocusYellow : kSavedName);
    }
}

void ProfileStrip::showRecent(const RecentProfiles& recent) {
    // The list is built from nothing each time; clearing the menu also deletes the actions it
    // owns, and their connections with them. An empty list shows one greyed line and neither of
    // the two commands at the end.
    recentMenu_->clear();
    if (recent.paths().empty()) {
        recentMenu_->addAction(Q(kNoRecentProfiles))->setEnabled(false);
        return;
    }
    bool anyMissing = false;
    for (const std::string& p : recent.paths()) {
        const QString path = Q(p);
        const QFileInfo info(path);
        // A link to a file counts as present; a folder or a link that leads nowhere counts as
        // missing. removeMissing uses the same test, so what is greyed here is what that command
        // takes out.
        const bool missing = !info.isFile();
        anyMissing |= missing;
        // Shown with its control characters as escapes: a name cannot
        // reorder itself (U+202E) or hide what it is.
        const std::string fileName = info.fileName().toStdString();
        const QString name = Q(Printable(fileName, fileName.size()));
        const QString shown = recentMenu_->fontMetrics().elidedText(name, Qt::ElideMiddle, kRecentEntryWidth);
        QAction* a = recentMenu_->addAction(missing ? shown + "  (missing)" : shown);
        a->setData(path);
        a->setToolTip(FoldedPath(Q(Printable(p, p.size()))));
        a->setEnabled(!missing);  // greyed
        // The path is captured as it is stored. The text of the entry is escaped and cut, so it
        // could not be used to open the file.
        connect(a, &QAction::triggered, this, [this, path] { emit recentChosen(path); });
    }
    recentMenu_->addSeparator();
    QAction* remove = recentMenu_->addAction("Remove Missing Profiles");
    remove->setObjectName("actRemoveMissing");
    remove->setEnabled(anyMissing);
    connect(remove, &QAction::triggered, this, &ProfileStrip::removeMissingClicked);
    QAction* clear = recentMenu_->addAction(Q(kClearRecentList));
    clear->setObjectName("actClearRecent");
    connect(clear, &QAction::triggered, this, &ProfileStrip::clearRecentClicked);
}

// ---- The recovery bar ---------------------------------------------------------

RecoveryBar::RecoveryBar(QWidget* parent) : QWidget(parent) {
    setObjectName("recoveryBar");
    setFont(StripFont());
    SetBold(this);
    // The rim's pixel, as a frame's width.
    setContentsMargins(1, 1, 1, 1);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(12, 4, 8, 4);
    h->setSpacing(8);
    auto* text = text_ = new QLabel("Restore the settings from your last session", this);
    text->setObjectName("recoveryText");
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    SetTextColor(text, QColor(0xff, 0xe6, 0xa6));
    h->addWidget(text, 1);
    auto* restore = new BandButton("Restore", kRecoveryLook, this);
    restore_ = restore;
    restore->setObjectName("btnRestore");
    restore->setToolTip("Bring back the settings of your last session (Alt+R)");
    auto* dismiss = new BandButton("Dismiss", kRecoveryLook, this);
    dismiss->setObjectName("btnDismiss");
    dismiss->setToolTip("Keep the defaults and forget the last session (Alt+D)");
    for (QPushButton* b : {restore, dismiss}) {
        b->setFocusPolicy(Qt::StrongFocus);
        h->addWidget(b);
    }
    connect(restore, &QPushButton::clicked, this, &RecoveryBar::restoreClicked);
    connect(dismiss, &QPushButton::clicked, this, &RecoveryBar::dismissClicked);
    // Shortcuts of a hidden bar do nothing.
    for (auto [keys, button] : {std::pair{Qt::ALT | Qt::Key_R, restore}, std::pair{Qt::ALT | Qt::Key_D, dismiss}}) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        // Under a notice only the Restore button is hidden, not the bar, so Alt+R still clicks it.
        // ProfileKeeper::restore therefore looks for an offer itself before it does anything.
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
    // A child widget would otherwise appear together with its window, before there is anything to
    // offer.
    hide();
}

// A notice comes with `restorable` false and leaves only Dismiss to press. The tooltip repeats the
// text, and raise() puts the bar above its sibling widgets.
void RecoveryBar::offer(const QString& text, bool restorable) {
    text_->setText(text);
    text_->setToolTip(text);
    restore_->setVisible(restorable);
    show();
    raise();
}

// A dark amber bar with a yellow rim.
void RecoveryBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x5a, 0x43, 0x10));
    g.setColorAt(1, QColor(0x3a, 0x2a, 0x08));
    PaintRoundedBox(p, rect(), 4, g, kFocusYellow, 1);
}

// ---- Save dialogs -----------------------------------------------------------------

void ExplainLongNames(QFileDialog& dialog, const QString& suffix) {
    // Both are looked up inside Qt's own dialog, by an object name and a layout type that belong
    // to Qt. If either is not found nothing is added, and the dialog works as before without the
    // note.
    auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!field || !grid) return;  // the desktop's own dialog says it itself
    auto* note = new QLabel(&dialog);
    note->setObjectName("nameTooLong");
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    SetTextColor(note, QColor(0xc0, 0x20, 0x20));
    note->hide();
    // rowCount() is one past the last row, so the note gets a new row of its own across all
    // columns.
    grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
    // Judges the name as it will be written, not as typed: a new name that just fits may be too
    // long once the 5 characters of ".json" are added. An existing file keeps its name, as in
    // ChosenWithSuffix. The length is taken from the UTF-8 bytes, of which a letter can need more
    // than one. `note` is the context object of the connection, so the check ends with it.
    const auto check = [&dialog, note, suffix](const QString& typed) {
        const QString name = QFileInfo(typed).fileName();
        const QString written = QFileInfo(dialog.directory().filePath(typed)).exists()
                                    ? name
                                    : QFileInfo(Q(WithSuffix(name.toStdString(), suffix.toStdString()))).fileName();
        const std::string why = FileNameTooLong(written.toUtf8().toStdString());
        note->setText(Q(why));
        note->setVisible(!why.empty());
    };
    QObject::connect(field, &QLineEdit::textChanged, note, check);
    // The suggestion was put in the field before the connection was made, so it has to be checked
    // once by hand.
    check(field->text());
}

namespace {

// Qt's save dialog, with the note on long names.
QString ChooseSaveName(QWidget* parent, const QString& caption, const QString& suggestion, const QString& filter,
                       const QString& suffix) {
    // The dialog is built here because the note must be added before it runs, and QFileDialog's
    // static functions give no access to theirs. The suggestion is set before ExplainLongNames,
    // which checks the field as it finds it. An empty result means that nothing was chosen.
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(suggestion);
    ExplainLongNames(dialog, suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace

// ---- The keeper ------------------------------------------------------------------

QString ProfileKeeper::StateFolder() { return UsableLocation(QStandardPaths::AppLocalDataLocation); }
// Empty when there is no usable folder: the list then lives in memory only and writeRecent skips
// the file. VersionsFile follows the same rule for syncVersions.
QString ProfileKeeper::RecentFile() {
    const QString folder = StateFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath("recent.json");
}
QString ProfileKeeper::VersionsFile() {
    const QString folder = StateFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath("versions.json");
}

ProfileKeeper::ProfileKeeper(MainWindow& window, ProfileStrip& strip, RecoveryBar& bar)
    : QObject(&window), window_(window), doc_(window.document()), strip_(strip), bar_(bar) {
    // An empty answer means the player cancelled; the callers then return false and write or open
    // nothing.
    chooseFile_ = [this](FileDialog kind, const QString& suggestion) {
        const QString profiles = "Padwright profiles (*.json);;All files (*)";
        switch (kind) {
            case FileDialog::OpenProfile:
                return QFileDialog::getOpenFileName(
                    &window_, "Open Profile", suggestion,
                    "Padwright profiles and scripts (*.json *.gpc);;Padwright profiles (*.json);;All files (*)");
            case FileDialog::SaveProfile:
                return ChooseSaveName(&window_, Q(kSaveProfileAsCaption), suggestion, profiles, Q(kProfileSuffix));
            case FileDialog::SaveScript:
                return ChooseSaveName(&window_, "Save Script As", suggestion, "GPC scripts (*.gpc);;All files (*)",
                                      ".gpc");
        }
        return QString();
    };
    askChanges_ = [this](const QString& question) {
        QMessageBox box(QMessageBox::Warning, Q(kUnsavedCaption), question,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window_);
        box.setDefaultButton(QMessageBox::Save);
        box.button(QMessageBox::Save)->setText(Q(kAnswerSave));
        box.button(QMessageBox::Discard)->setText(Q(kAnswerDiscard));
        box.button(QMessageBox::Cancel)->setText(Q(kAnswerCancel));
        // Escape or closing the box comes back as Cancel, so it falls to the default and the work
        // stays as it is.
        switch (box.exec()) {
            case QMessageBox::Save: return KeepChanges::Save;
            case QMessageBox::Discard: return KeepChanges::Discard;
            default: return KeepChanges::Cancel;
        }
    };

    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setSingleShot(true);
    recoveryTimer_->setInterval(1000);
    connect(recoveryTimer_, &QTimer::timeout, this, &ProfileKeeper::writeRecoveryNow);

    // The list stays empty when the file is missing, cannot be read or is larger than the limit.
    // Nothing is reported, and the next change of the list writes the file anew.
    std::string text;
    if (const QString file = RecentFile(); !file.isEmpty() && ReadFileBounded(FilePath(file), kStateFileLimit, text))
        recent_ = RecentProfiles::FromText(text);
    findEarlierCopies();

    connect(&strip_, &ProfileStrip::versionsClicked, &window_, &MainWindow::showVersions);
    connect(&strip_, &ProfileStrip::openClicked, this, &ProfileKeeper::openChosen);
    connect(&strip_, &ProfileStrip::saveClicked, this, &ProfileKeeper::save);
    connect(&strip_, &ProfileStrip::saveAsClicked, this, &ProfileKeeper::saveAs);
    connect(&strip_, &ProfileStrip::saveScriptClicked, this, &ProfileKeeper::saveScriptAs);
    connect(&strip_, &ProfileStrip::recentChosen, this, &ProfileKeeper::open);
    connect(&strip_, &ProfileStrip::removeMissingClicked, this, &ProfileKeeper::removeMissing);
    connect(&strip_, &ProfileStrip::clearRecentClicked, this, &ProfileKeeper::clearRecent);
    // Existence of the recent files is looked at each time the list opens.
    connect(strip_.recentMenu(), &QMenu::aboutToShow, this, [this] { strip_.showRecent(recent_); });
    connect(&bar_, &RecoveryBar::restoreClicked, this, &ProfileKeeper::restore);
    connect(&bar_, &RecoveryBar::dismissClicked, this, &ProfileKeeper::dismiss);

    const struct {
        std::string_view action;
        bool (ProfileKeeper::*run)();
    } shortcuts[] = {
        {"open", &ProfileKeeper::openChosen},
        {"save", &ProfileKeeper::save},
        {"saveAs", &ProfileKeeper::saveAs},
        {"saveScript", &ProfileKeeper::saveScriptAs},
    };
    // An action may have several key sequences, and each gets a shortcut of its own. The bool the
    // methods return is of no use here and the connection drops it.
    for (const auto& s : shortcuts) {
        for (const QKeySequence& keys : KeysOfAction(s.action)) {
            auto* shortcut = new QShortcut(keys, &window_);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, s.run);
        }
    }

    strip_.showRecent(recent_);
    showState();
    // findEarlierCopies has filled the queue by now. With nothing in it this call hides the bar.
    offerNext();
}

ProfileKeeper::~ProfileKeeper() = default;

namespace {

// The id of a window's copy, "recovery-ID.json"; "" for the one copy of
// earlier versions, "recovery.json"; nothing for any other file.
std::optional<QString> CopyId(const QString& name) {
    // This name has to be tested first, since it lacks the dash and would be taken for some other
    // file below. Its empty id tells the callers that the copy has no lock file.
    if (name == "recovery.json") return QString();
    if (!name.startsWith("recovery-") || !name.endsWith(".json")) return std::nullopt;
    // Cuts the 9 characters of "recovery-" and the 5 of ".json": "recovery-812-0000beef.json" is
    // 26 long, and the 12 from index 9 are the id "812-0000beef".
    return name.mid(9, name.size() - 9 - 5);
}

// The lock is held while the window of that copy runs.
bool WindowRuns(const QString& lockFile) { return platform::ProcessLock::HeldElsewhere(FilePath(lockFile)); }

}  // namespace

// Claims a copy name for this window first, then sorts what other windows left into offers, files
// to delete and files to keep aside. Each early return leaves recoveryFile_ empty;
// writeRecoveryNow then writes no copy, and the window works on without one.
void ProfileKeeper::findEarlierCopies() {
    const QString folder = StateFolder();
    if (folder.isEmpty()) {
        notKept("there is no folder for Padwright's state (HOME is not set)");
        return;
    }
    if (!QDir().mkpath(folder)) {
        notKept("the folder " + FilePath(folder) + " cannot be made");
        return;
    }
    // This window's copy, and its lock held until the window ends.
    const QString id = QString("%1-%2").arg(QCoreApplication::applicationPid()).arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    // The id joins the process id to 32 random bits in 8 hex digits, as "812-0000beef". The
    // process id alone would not do: the system gives it out again, and a copy of an earlier
    // process with the same number may still lie here.
    const QString lockFile = QDir(folder).filePath("recovery-" + id + ".lock");
    // The lock is taken before any copy is written. Another window that finds the copy asks for
    // this lock, and without it would take the copy for that of a window that ended.
    if (const int error = lock_.take(FilePath(lockFile))) {
        notKept("the folder " + FilePath(folder) + " cannot be written (" + PlainReason(error) + ")");
        return;
    }
    recoveryFile_ = QDir(folder).filePath("recovery-" + id + ".json");

    // The copies of windows that ended, newest first.
    const QFileInfoList entries =
        QDir(folder).entryInfoList({"recovery*.json"}, QDir::Files | QDir::System | QDir::Hidden, QDir::Time);
    for (const QFileInfo& entry : entries) {
        const std::optional<QString> copyId = CopyId(entry.fileName());
        // The pattern also matches names such as "recoveryX.json"; those have no id and are left
        // alone, as is this window's own copy.
        if (!copyId || entry.absoluteFilePath() == recoveryFile_) continue;
        const QString copyLock = QDir(folder).filePath("recovery-" + *copyId + ".lock");
        // The copy of a running window belongs to that window and is neither read nor moved. The
        // copy with the empty id has no lock to ask, so it is always treated as left behind.
        if (!copyId->isEmpty() && WindowRuns(copyLock)) continue;
        std::string text, why;
        const FileRead read = ReadFileBounded(FilePath(entry.absoluteFilePath()), kStateFileLimit, text);
        // Offering the text is also the test whether it can be restored. The offer is taken back
        // at once, because the copies are shown one at a time; offerNext makes it again when the
        // turn of this one comes.
        if (read ? doc_.offerRecovery(text, &why) : false) {
            doc_.dismissRecovery();
            // An offer fills the file and the text and leaves the notice empty; a notice fills
            // only the third field. The rest of the code tells the two apart by that field.
            pending_.push_back({entry.absoluteFilePath(), text, {}});
            continue;
        }
        // A failed read leaves `why` empty as well, so `read` has to be tested too, or an
        // unreadable copy would be deleted here as a clean one.
        if (read && why.empty()) {  // a clean copy: nothing to recover
            forgetCopy(entry.absoluteFilePath());
            continue;
        }
        if (!read) why = read.error == EFBIG ? "it is larger than a recovery copy can be" : read.reason();
        // The new prefix takes the file out of the pattern "recovery*.json", so the next start
        // does not read and report it again. If the move fails, KeepAside returns the old name and
        // the notice still points to the right file.
        const QString keptAs = KeepAside(entry.absoluteFilePath(), "unreadable-recovery-");
        if (!copyId->isEmpty()) QFile::remove(copyLock);
        pending_.push_back({{}, {}, Q(RecoveryNotRestored(why, FilePath(QDir(folder).filePath(keptAs))))});
    }
    // Notices first: they are read once, the offers wait.
    std::stable_partition(pending_.begin(), pending_.end(), [](const Pending& p) { return !p.notice.isEmpty(); });
}

// Kept aside under a dated name, never overwritten.
QString ProfileKeeper::KeepAside(const QString& file, const QString& prefix) {
    // Returns the name the file has afterwards, which is the old one when it could not be moved;
    // syncVersions relies on this to see a failure. The dated name is exact to the second, so a
    // second file within it gets "-1" before ".json", and so on up to "-99".
    const QFileInfo info(file);
    QString keptAs = info.fileName();
    const QString dated = prefix + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    for (int n = 0; n < 100; ++n) {
        const QString name = dated + (n ? QString("-%1").arg(n) : QString()) + ".json";
        const QString target = info.dir().filePath(name);
        // exists() follows links and says no for one that leads nowhere, so such a link needs the
        // second test to count as a taken name.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;
        // The first free name gets the only attempt. QFile::rename refuses to replace an existing
        // file, so a name taken in the meantime is not overwritten either.
        if (QFile::rename(file, target)) keptAs = name;
        break;
    }
    return keptAs;
}

// Shows the next copy or notice in the bar, or hides it.
void ProfileKeeper::offerNext() {
    // Taken back first, so that neither a notice nor an empty queue leaves behind an offer that
    // restore could still act on.
    doc_.dismissRecovery();
    if (pending_.empty()) {
        bar_.hide();
        return;
    }
    const Pending& next = pending_.front();
    if (!next.notice.isEmpty()) {
        bar_.offer(next.notice, false);
        return;
    }
    doc_.offerRecovery(next.text);
    // The entry shown stays in the queue until it is restored or dismissed, so the size less one
    // is the number that waits behind it: with 3 entries the text is made for 2 more.
    bar_.offer(Q(RecoveryOffered(pending_.size() - 1)), true);
}

void ProfileKeeper::notice(const QString& text) {
    // Goes ahead of everything that waits, but does not touch the bar: the caller has to call
    // offerNext afterwards to show it.
    pending_.insert(pending_.begin(), {{}, {}, text});
}

void ProfileKeeper::notKept(const std::string& why) {
    // Recovery and versions share this flag, so the first failure of either is the only one told.
    // Without it each run of the timer on a full disk would bring up the notice again.
    if (toldNotKept_) return;
    toldNotKept_ = true;
    notice(Q(RecoveryNotKept(why)));
    offerNext();
}

// A copy restored or dismissed goes, with its lock.
void ProfileKeeper::forgetCopy(const QString& file) {
    // A notice in the queue has no file, and dismiss hands its empty path on to here.
    if (file.isEmpty()) return;
    QFile::remove(file);
    // The id comes from the copy's name and leads to its lock file; "recovery.json" has an empty
    // id and no lock to remove.
    if (const std::optional<QString> id = CopyId(QFileInfo(file).fileName()); id && !id->isEmpty())
        QFile::remove(QFileInfo(file).dir().filePath("recovery-" + *id + ".lock"));
}

QString ProfileKeeper::profilePath() const { return Q(doc_.profilePath()); }
QString ProfileKeeper::profileName() const { return Q(doc_.profileName()); }
bool ProfileKeeper::unsavedChanges() const { return doc_.unsavedChanges(); }

void ProfileKeeper::showState() { strip_.showProfile(profileName(), profilePath(), doc_.unsavedChanges()); }

void ProfileKeeper::warn(const Message& message) {
    window_.showMessage({QMessageBox::Warning, Q(message.caption), Q(message.text)});
}

// `notWritten` turns the error into the message for the kind of file, so profiles and scripts
// share one way to write and report. The caller only has to stop on false.
bool ProfileKeeper::writeOrWarn(const QString& path, std::string_view bytes,
                                Message (*notWritten)(std::string_view)) {
    const WriteResult written = WritePlayerFile(FilePath(path), bytes);
    if (!written) warn(notWritten(written.error));
    return static_cast<bool>(written);
}

// The document changed under the window (open, restore): redraw it all.
void ProfileKeeper::replaced() {
    window_.redraw();
    // Written at once and not left to the timer, since restore goes on to delete the copy the work
    // came from when this write succeeds.
    writeRecoveryNow();
    showState();
}

// Before the work is replaced: changes to a named profile, or untitled work
// never saved or generated, are offered for saving first.
bool ProfileKeeper::keepChangesFirst() {
    // True means the caller may go on and replace the work.
    if (!doc_.workAtRisk()) return true;
    switch (askChanges_(Q(doc_.unsavedQuestion()))) {
        // Saving only counts if it worked: a cancelled file dialog or a failed write returns
        // false, and the work is not replaced.
        case KeepChanges::Save: return save();
        case KeepChanges::Discard: return true;
        case KeepChanges::Cancel: return false;
    }
    return false;
}

// A profile or a script opens after a review of what it changes, which
// also offers to save work at risk; nothing else is asked.
bool ProfileKeeper::open(const QString& path) {
    // Made absolute because the path is kept beyond this call, in the document and in the recent
    // list, where a relative one would depend on the current folder.
    const QString full = QFileInfo(path).absoluteFilePath();
    // Read as far as the document opens anything; it says what is too large.
    const std::string fullPath = FilePath(full);
    std::string text;
    const std::string fileName = QFileInfo(full).fileName().toStdString();
    if (const FileRead read = ReadFileBounded(FilePath(full), Document::kOpenFileLimit, text, true); !read) {
        warn(read.error == EFBIG ? Document::tooLargeToOpen(fileName) : FileNotRead(fileName, read.reason()));
        return false;
    }
    // A script this program wrote opens too: its settings are read back,
    // after the player has seen the lines that were not understood.
    if (const std::optional<Document::ScriptReading> script = doc_.readScript(text, fullPath)) {
        // The question is asked only when it has a caption. A no ends here, before openScript
        // could change the document.
        if (!script->question.empty() && !window_.confirm(Q(script->question.caption), Q(script->question.text)))
            return false;
        // The callback is what replaces the work. It refers to locals of this call, so offerSetup
        // has to run it before it returns and must not keep it. A script is not put in the recent
        // list, unlike a profile.
        return opened(window_.offerSetup({SetupKind::Script, fileName, 0, script->imported.settings,
                                          [&] { doc_.openScript(*script, fullPath); }}));
    }
    Message refused;
    const std::optional<Settings> theirs = doc_.readProfile(text, fullPath, refused);
    if (!theirs) {
        warn(refused);
        return false;
    }
    // The document opens the very text that was reviewed; the file is not read a second time, so a
    // change on disk in the meantime cannot slip in. The path is remembered only when the callback
    // runs.
    return opened(window_.offerSetup({SetupKind::Profile, fileName, 0, *theirs, [&] {
                                          doc_.open(text, fullPath);
                                          remember(full);
                                      }}));
}

// The work was replaced or changed by an open: kept for recovery at once.
bool ProfileKeeper::opened(bool applied) {
    if (applied) {
        writeRecoveryNow();
        showState();
    }
    return applied;
}

bool ProfileKeeper::openChosen() {
    const QString folder = doc_.untitled() ? QDir::homePath() : QFileInfo(profilePath()).absolutePath();
    const QString chosen = chooseFile_(FileDialog::OpenProfile, folder);
    return !chosen.isEmpty() && open(chosen);
}

// Without a path to write to, Save becomes Save As and can be cancelled. False therefore means
// "not saved", and keepChangesFirst and mayClose stop on it.
bool ProfileKeeper::save() { return doc_.untitled() ? saveAs() : saveTo(profilePath()); }

bool ProfileKeeper::saveAs() {
    const QString suggestion = doc_.untitled() ? QDir::home().filePath("Untitled.json") : profilePath();
    const QString chosen = chooseFile_(FileDialog::SaveProfile, suggestion);
    if (chosen.isEmpty()) return false;
    return saveTo(QFileInfo(ChosenWithSuffix(chosen, kProfileSuffix)).absoluteFilePath());
}

bool ProfileKeeper::saveTo(const QString& path) {
    if (!writeOrWarn(path, doc_.profileText(), ProfileNotSaved)) {
        showState();
        return false;
    }
    // Only after the write succeeded, or a failure would leave the document marked as saved. The
    // recovery copy comes after this call because it holds the profile's path and whether the work
    // is clean.
    doc_.saved(path.toStdString());
    remember(path);
    writeRecoveryNow();
    showState();
    return true;
}

bool ProfileKeeper::saveScriptAs() {
    // The script is made and checked before the file dialog opens, so without one the player is
    // not asked for a name.
    const std::optional<GenerationResult> script = window_.checkedScript();
    if (!script) return false;
    const QString fileName = Q(ScriptFileName(doc_.profileName()));
    const QString suggestion = doc_.untitled() ? QDir::home().filePath(fileName)
                                               : QFileInfo(profilePath()).absolutePath() + "/" + fileName;
    const QString chosen = chooseFile_(FileDialog::SaveScript, suggestion);
    if (chosen.isEmpty()) return false;
    const QString path = QFileInfo(ChosenWithSuffix(chosen, kScriptSuffix)).absoluteFilePath();
    if (!writeOrWarn(path, script->delivered(), ScriptNotSaved)) return false;
    // Noted only once the file is written, with the same text that went into it, so later changes
    // are compared with what was really delivered.
    window_.noteDelivered(script->delivered());
    scriptDelivered();
    return true;
}

void ProfileKeeper::restore() {
    // The offer is looked at first, so that with nothing to restore the player is not asked about
    // unsaved work.
    if (!doc_.offeredRecovery() || !keepChangesFirst()) return;
    // Its profile as it is on disk now, against which its changes show.
    doc_.restore(OnDisk(doc_.offeredRecovery()->profilePath));
    // Emptied so that the next write is not skipped as unchanged, and so that text in it
    // afterwards proves that the write succeeded. Without that proof the old copy stays on disk
    // below, as it may be the only one.
    recoveryText_.clear();
    replaced();
    // Its work is in this window's copy now.
    if (!pending_.empty()) {
        const QString file = pending_.front().file;
        pending_.erase(pending_.begin());
        if (!recoveryText_.empty()) forgetCopy(file);
    }
    offerNext();
    window_.focusPage();
}

void ProfileKeeper::dismiss() {
    // The file goes before the entry, since the entry is what holds its path.
    if (!pending_.empty()) {
        forgetCopy(pending_.front().file);
        pending_.erase(pending_.begin());
    }
    offerNext();
    window_.focusPage();
}

void ProfileKeeper::remember(const QString& path) {
    recent_.add(path.toStdString());
    writeRecent();
}

void ProfileKeeper::removeMissing() {
    // Goes through a copy of the list, because remove changes the list itself while the loop runs.
    for (const std::string& p : std::vector<std::string>(recent_.paths()))
        if (!QFileInfo(Q(p)).isFile()) recent_.remove(p);
    writeRecent();
}

void ProfileKeeper::clearRecent() {
    recent_ = RecentProfiles();
    writeRecent();
}

void ProfileKeeper::writeRecent() {
    // The menu comes first, so it shows the new list even where the file cannot be written. A
    // failed write goes to the log only.
    strip_.showRecent(recent_);
    const QString file = RecentFile();
    if (file.isEmpty() || !QDir().mkpath(StateFolder())) return;
    if (const WriteResult r = WriteOwnFile(FilePath(file), recent_.text()); !r) qWarning("%s", r.error.c_str());
}

void ProfileKeeper::settingsEdited() {
    showState();
    // A running timer is not started again. Steady editing is thus still written about once a
    // second, where a restart at each edit would put the write off until the player pauses.
    if (!recoveryTimer_->isActive()) recoveryTimer_->start();
}

void ProfileKeeper::scriptDelivered() {
    // Written on the next turn of the event loop, once Generate's box is up:
    // the write waits for the disk, the player should not.
    QTimer::singleShot(0, this, &ProfileKeeper::writeRecoveryNow);
}

bool ProfileKeeper::mayClose() {
    // Written before the question, so that the work is on disk should the program end while the
    // box is open.
    writeRecoveryNow();
    // Untitled work stays in the recovery copy; a named profile's changes
    // are asked about.
    if (!doc_.untitled() && doc_.unsavedChanges()) {
        switch (askChanges_(Q(doc_.unsavedQuestion()))) {
            case KeepChanges::Save:
                if (!save()) return false;
                break;
            // From here on writeRecoveryNow marks the copy as clean, whatever the document says.
            case KeepChanges::Discard: discarded_ = true; break;
            case KeepChanges::Cancel: return false;
        }
    }
    // Written again because a save or a discard changes what the copy has to say. Should the
    // removal below fail, the copy left behind is marked clean and a later start deletes it
    // unasked.
    writeRecoveryNow();
    // A window that ends with nothing to recover leaves no copy behind.
    if (!recoveryFile_.isEmpty() && (doc_.clean() || discarded_)) forgetCopy(recoveryFile_);
    return true;
}

void ProfileKeeper::writeRecoveryNow() {
    // Whatever the timer waited to write is written now. It is stopped first because syncVersions
    // may start it again for another try, which a later stop would cancel.
    recoveryTimer_->stop();
    // Versions are written when this window kept one; the view reads the
    // other windows' in when it opens.
    if (doc_.versions().revision() != versionsWritten_) syncVersions();
    if (recoveryFile_.isEmpty()) return;
    // Changes the player chose to discard leave nothing to recover.
    const bool isClean = doc_.clean() || discarded_;
    const std::string text = RecoveryText({doc_.settings(), doc_.profilePath(), isClean});
    // An unchanged text costs no write, so this may be called often. recoveryText_ is set only
    // after a write that worked, and a failed one is therefore tried again at the next call.
    if (text == recoveryText_) return;
    if (const WriteResult r = WriteOwnFile(FilePath(recoveryFile_), text); !r) {
        // Said once where the player sees it; the window goes on without.
        notKept(r.error);
        return;
    }
    recoveryText_ = text;
}

namespace {

// Holds `versions.lock` while a window reads and writes the versions file:
// waits a moment for another window's write, and gives up after that (the
// next write tries again).
class VersionsLock {
public:
    // The lock is taken right here, and a failure shows only in held() and error(): ask held()
    // before the file is read.
    explicit VersionsLock(const QString& file) : error_(lock_.take(FilePath(file), 500)) {}
    bool held() const { return error_ == 0; }
    int error() const { return error_; }

private:
    // Has to stay declared before error_, whose initialiser uses it; members are made in the order
    // of their declaration.
    platform::TurnLock lock_;
    int error_;
};

}  // namespace

// Reads the file into the document's list and writes the joined list back, all under one lock, so
// that two windows do not drop each other's versions. versionsWritten_ is the revision the file is
// known to hold; a different one in the document means there is something to write. With equal
// revisions a call serves to take in what other windows wrote.
void ProfileKeeper::syncVersions() {
    const QString file = VersionsFile();
    if (file.isEmpty() || versionsLeftAlone_) return;
    const QString folder = QFileInfo(file).absolutePath();
    // The folder was made at the start, so it was removed since. The player hears of it only if
    // this window has versions to write.
    if (!QDir(folder).exists()) {
        if (doc_.versions().revision() != versionsWritten_) notKept("the folder " + FilePath(folder) + " is gone");
        return;
    }
    const VersionsLock lock(QDir(folder).filePath("versions.lock"));
    if (!lock.held()) {
        if (lock.error() == EWOULDBLOCK) {  // another window writes: try again in a moment
            // The timer ends in writeRecoveryNow, which comes back here as long as the revisions
            // differ.
            recoveryTimer_->start();
            return;
        }
        if (doc_.versions().revision() != versionsWritten_)
            notKept(FilePath(folder) + ": cannot write the versions (" + PlainReason(lock.error()) + ")");
        return;
    }
    // Tells what this window had from what the file adds. Say revision 5 was written last and the
    // window is still at 5: if reading brings it to 7, 7 is recorded as written and nothing is
    // saved. Had the window been at 6, the record would stay at 5 and the joined list would be
    // written below.
    const std::uint64_t before = doc_.versions().revision();
    std::string text;
    // No file yet is the normal first case: the text stays empty and the write below makes the
    // file.
    if (const FileRead read = ReadFileBounded(FilePath(file), kVersionsTextLimit, text); !read && read.error != ENOENT) {
        // Larger than any versions file, or no regular file: kept aside whole.
        const std::string why =
            read.error == EFBIG ? "the file is larger than a list of versions can be" : read.reason();
        notice(Q(VersionsNotRead(1, why, FilePath(QDir(folder).filePath(KeepAside(file, "unreadable-versions-"))))));
        offerNext();
        text.clear();
    }
    if (!text.empty()) {
        const VersionsReading reading = doc_.readVersions(text);
        // Writing such a file back in the present format would lose what this program cannot read
        // in it, so it is left as it is and later calls return at the top.
        if (reading.laterFormat) {
            versionsLeftAlone_ = true;
            notice(Q(VersionsOfLaterFormat(reading.laterFormat, FilePath(file))));
            offerNext();
            return;
        }
        // Part of the file was lost in reading. The damaged file is moved aside whole before the
        // part that was read is written under its name.
        if (!reading.whole()) {
            const QString keptAs = KeepAside(file, "unreadable-versions-");
            notice(Q(VersionsNotRead(reading.lost, reading.why, FilePath(QDir(folder).filePath(keptAs)))));
            offerNext();
            // A file that could not be moved aside is not written over.
            if (keptAs == QFileInfo(file).fileName()) {
                versionsLeftAlone_ = true;
                return;
            }
            versionsWritten_ = 0;  // what was read is written back whole
        } else if (before == versionsWritten_) {
            // Nothing of this window's to write: what the file adds is in.
            versionsWritten_ = doc_.versions().revision();
        }
    }
    // An empty list is not written, so no file appears before there is a version to keep. A failed
    // write leaves versionsWritten_ as it was, and the next call tries again.
    if (doc_.versions().revision() != versionsWritten_ && !doc_.versions().list().empty()) {
        if (const WriteResult r = WriteOwnFile(FilePath(file), doc_.versionsText()); !r) {
            notKept(r.error);
        } else {
            versionsWritten_ = doc_.versions().revision();
        }
    }
    // The window is told only when the list differs from the one before the read, so an open view
    // is not redrawn for a mere write.
    if (doc_.versions().revision() != before) window_.versionsChanged();
}

// Gives nothing both for an empty path, as untitled work has, and for a file that cannot be read:
// ReadSettingsFile returns the reason as text, which is empty on success.
std::optional<std::string> ProfileKeeper::OnDisk(const std::string& path) {
    std::string text;
    if (path.empty() || !ReadSettingsFile(path, text).empty()) return std::nullopt;
    return text;
}

bool ProfileKeeper::bringBack(const std::string& id) {
    // `v` points to a version the document holds, so it is used only before bringBack changes the
    // document.
    const Version* v = doc_.versions().find(id);
    if (!v) return false;
    const std::optional<std::string> onDisk = OnDisk(v->profilePath);
    if (!doc_.bringBack(id, onDisk)) return false;
    replaced();
    window_.versionsChanged();
    return true;
}

// Writes the settings of a version to a file of the player's choice. The open profile stays what
// it was: the document is not marked as saved and the recent list does not change.
bool ProfileKeeper::exportProfile(const std::string& id) {
    const Version* v = doc_.versions().find(id);
    if (!v) return false;
    // Made before the dialog opens. While that runs, the recovery timer can fire and sync the
    // versions, which may change the list `v` points into; for the same reason `v` is not used
    // after the dialog.
    const std::string text = WriteSettingsText(v->settings);
    const QString base = v->profilePath.empty() ? QDir::home().filePath("Untitled")
                                                : QFileInfo(Q(v->profilePath)).absolutePath() + "/" +
                                                      Q(ProfileNameOf(v->profilePath));
    // For the profile name "Aim" and a version named "Long range" this suggests "Aim - Long
    // range.json" in the profile's folder; a version without a name leaves out the dash and what
    // follows.
    const QString suggestion = base + (v->name.empty() ? QString() : " - " + Q(v->name)) + ".json";
    const QString chosen = chooseFile_(FileDialog::SaveProfile, suggestion);
    if (chosen.isEmpty()) return false;
    return writeOrWarn(QFileInfo(ChosenWithSuffix(chosen, kProfileSuffix)).absoluteFilePath(), text, ProfileNotSaved);
}

bool ProfileKeeper::exportScript(const std::string& id) {
    const Version* v = doc_.versions().find(id);
    if (!v) return false;
    // Made while `v` is certain to hold, and before the dialog, so a refusal is shown without
    // asking for a file name first.
    const Document::VersionScript script = doc_.versionScript(*v, doc_.clockTexts());
    if (!script.refusal.empty()) {
        warn(script.refusal);
        return false;
    }
    const QString base = v->profilePath.empty() ? QDir::home().filePath("Untitled")
                                                : QFileInfo(Q(v->profilePath)).absolutePath() + "/" +
                                                      Q(ProfileNameOf(v->profilePath));
    const QString suggestion = base + (v->name.empty() ? QString() : " - " + Q(v->name)) + ".gpc";
    const QString chosen = chooseFile_(FileDialog::SaveScript, suggestion);
    if (chosen.isEmpty()) return false;
    // Unlike saveScriptAs this does not call noteDelivered, so exporting a version does not change
    // which script counts as delivered last.
    return writeOrWarn(QFileInfo(ChosenWithSuffix(chosen, ".gpc")).absoluteFilePath(), script.text, ScriptNotSaved);
}

}  // namespace padwright
