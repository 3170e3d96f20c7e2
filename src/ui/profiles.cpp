#include "ui/profiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace padwright {
namespace {

// A path as the file functions take it.
std::string FilePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A new file named without a suffix gets the usual one; an existing file
// keeps the name it has.
QString WithSuffix(const QString& path, const QString& suffix) {
    const QFileInfo info(path);
    return info.suffix().isEmpty() && !info.exists() ? path + "." + suffix : path;
}

// The profile's name: yellow while it has unsaved changes.
const QColor kSavedName(0xe6, 0xed, 0xf9);
const QColor kUnsavedName(0xff, 0xd2, 0x7a);

QFont StripFont() {
    QFont f;
    f.setFamilies({"DejaVu Sans", "Segoe UI", "Arial", "Helvetica"});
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
    name_->setTextFormat(Qt::PlainText);
    name_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetBold(name_);
    SetTextColor(name_, kSavedName);
    recent_ = new BandToolButton(QString::fromUtf8("Recent \u25be"), kStripLook, this);
    recent_->setObjectName("btnRecent");
    recent_->setPopupMode(QToolButton::InstantPopup);
    recentMenu_ = new QMenu(recent_);
    recentMenu_->setObjectName("recentMenu");
    recentMenu_->setToolTipsVisible(true);
    recent_->setMenu(recentMenu_);
    top->addWidget(name_, 1);
    top->addWidget(recent_);
    v->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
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
    name_->setMaximumWidth(sizeHint().width() - recent_->sizeHint().width() - 4);
}

void ProfileStrip::showProfile(const QString& name, const QString& path, bool unsaved) {
    const QString shown = unsaved ? QString::fromUtf8("\u25cf ") + name : name;
    name_->setText(name_->fontMetrics().elidedText(shown, Qt::ElideMiddle, name_->maximumWidth()));
    name_->setToolTip(path.isEmpty() ? QString() : path + (unsaved ? "\nUnsaved changes" : ""));
    if (name_->property("unsaved").toBool() != unsaved) {
        name_->setProperty("unsaved", unsaved);
        SetTextColor(name_, unsaved ? kUnsavedName : kSavedName);
    }
}

void ProfileStrip::showRecent(const RecentProfiles& recent) {
    recentMenu_->clear();
    if (recent.paths().empty()) {
        recentMenu_->addAction("No Recent Profiles")->setEnabled(false);
        return;
    }
    bool anyMissing = false;
    for (const std::string& p : recent.paths()) {
        const QString path = Q(p);
        const QFileInfo info(path);
        const bool missing = !info.isFile();
        anyMissing |= missing;
        QAction* a = recentMenu_->addAction(missing ? info.fileName() + "  (missing)" : info.fileName());
        a->setData(path);
        a->setToolTip(path);
        a->setEnabled(!missing);  // greyed
        connect(a, &QAction::triggered, this, [this, path] { emit recentChosen(path); });
    }
    recentMenu_->addSeparator();
    QAction* remove = recentMenu_->addAction("Remove Missing Profiles");
    remove->setObjectName("actRemoveMissing");
    remove->setEnabled(anyMissing);
    connect(remove, &QAction::triggered, this, &ProfileStrip::removeMissingClicked);
    QAction* clear = recentMenu_->addAction("Clear Recent List");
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
    auto* text = new QLabel("Restore the settings from your last session", this);
    text->setObjectName("recoveryText");
    SetTextColor(text, QColor(0xff, 0xe6, 0xa6));
    h->addWidget(text, 1);
    auto* restore = new BandButton("Restore", kRecoveryLook, this);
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
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
    hide();
}

// A dark amber bar with a yellow rim.
void RecoveryBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x5a, 0x43, 0x10));
    g.setColorAt(1, QColor(0x3a, 0x2a, 0x08));
    PaintRoundedBox(p, rect(), 4, g, QColor(0xff, 0xd2, 0x7a), 1);
}

// ---- The keeper ------------------------------------------------------------------

QString ProfileKeeper::StateFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}
QString ProfileKeeper::RecoveryFile() { return QDir(StateFolder()).filePath("recovery.json"); }
QString ProfileKeeper::RecentFile() { return QDir(StateFolder()).filePath("recent.json"); }

ProfileKeeper::ProfileKeeper(MainWindow& window, ProfileStrip& strip, RecoveryBar& bar)
    : QObject(&window), window_(window), doc_(window.document()), strip_(strip), bar_(bar) {
    chooseFile_ = [this](FileDialog kind, const QString& suggestion) {
        const QString profiles = "Padwright profiles (*.json);;All files (*)";
        switch (kind) {
            case FileDialog::OpenProfile:
                return QFileDialog::getOpenFileName(
                    &window_, "Open Profile", suggestion,
                    "Padwright profiles and scripts (*.json *.gpc);;Padwright profiles (*.json);;All files (*)");
            case FileDialog::SaveProfile:
                return QFileDialog::getSaveFileName(&window_, "Save Profile As", suggestion, profiles);
            case FileDialog::SaveScript:
                return QFileDialog::getSaveFileName(&window_, "Save Script As", suggestion,
                                                    "GPC scripts (*.gpc);;All files (*)");
        }
        return QString();
    };
    askChanges_ = [this](const QString& question) {
        QMessageBox box(QMessageBox::Warning, Q(kUnsavedCaption), question,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window_);
        box.setDefaultButton(QMessageBox::Save);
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

    QFile recent(RecentFile());
    if (recent.open(QIODevice::ReadOnly)) recent_ = RecentProfiles::FromText(recent.readAll().toStdString());
    QFile recovery(RecoveryFile());
    if (recovery.open(QIODevice::ReadOnly)) {
        const QByteArray text = recovery.readAll();
        if (doc_.offerRecovery(std::string_view(text.constData(), text.size()))) {
            bar_.show();
            bar_.raise();
        }
    }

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
        QKeySequence keys;
        bool (ProfileKeeper::*action)();
    } shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), &ProfileKeeper::openChosen},
        {QKeySequence(Qt::CTRL | Qt::Key_S), &ProfileKeeper::save},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &ProfileKeeper::saveAs},
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), &ProfileKeeper::saveScriptAs},
    };
    for (const auto& s : shortcuts) {
        auto* shortcut = new QShortcut(s.keys, &window_);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, s.action);
    }

    strip_.showRecent(recent_);
    showState();
}

QString ProfileKeeper::profilePath() const { return Q(doc_.profilePath()); }
QString ProfileKeeper::profileName() const { return Q(doc_.profileName()); }
bool ProfileKeeper::unsavedChanges() const { return doc_.unsavedChanges(); }
bool ProfileKeeper::recoveryOffered() const { return doc_.offeredRecovery().has_value(); }

void ProfileKeeper::showState() { strip_.showProfile(profileName(), profilePath(), doc_.unsavedChanges()); }

void ProfileKeeper::warn(const Message& message) {
    window_.showMessage({QMessageBox::Warning, Q(message.caption), Q(message.text)});
}

// The document changed under the window (open, restore): redraw it all.
void ProfileKeeper::replaced() {
    window_.redraw();
    writeRecoveryNow();
    showState();
}

// Before the work is replaced: changes to a named profile, or untitled work
// never saved or generated, are offered for saving first.
bool ProfileKeeper::keepChangesFirst() {
    if (!doc_.workAtRisk()) return true;
    switch (askChanges_(Q(doc_.unsavedQuestion()))) {
        case KeepChanges::Save: return save();
        case KeepChanges::Discard: return true;
        case KeepChanges::Cancel: return false;
    }
    return false;
}

bool ProfileKeeper::open(const QString& path) {
    if (!keepChangesFirst()) return false;
    const QString full = QFileInfo(path).absoluteFilePath();
    std::string text;
    if (const Problems problems = ReadSettingsFile(FilePath(full), text); !problems.empty()) {
        warn(ProfileNotOpened(QFileInfo(full).fileName().toStdString(), problems));
        return false;
    }
    // A script this program wrote opens too: its settings are read back,
    // after the player has seen the lines that were not understood.
    if (const std::optional<Document::ScriptReading> script = doc_.readScript(text, full.toStdString())) {
        if (!script->question.empty() && !window_.confirm(Q(script->question.caption), Q(script->question.text)))
            return false;
        doc_.openScript(*script, full.toStdString());
        replaced();
        return true;
    }
    if (const Message refused = doc_.open(text, full.toStdString()); !refused.empty()) {
        warn(refused);
        return false;
    }
    remember(full);
    replaced();
    return true;
}

bool ProfileKeeper::openChosen() {
    const QString folder = doc_.untitled() ? QDir::homePath() : QFileInfo(profilePath()).absolutePath();
    const QString chosen = chooseFile_(FileDialog::OpenProfile, folder);
    return !chosen.isEmpty() && open(chosen);
}

bool ProfileKeeper::save() { return doc_.untitled() ? saveAs() : saveTo(profilePath()); }

bool ProfileKeeper::saveAs() {
    const QString suggestion = doc_.untitled() ? QDir::home().filePath("Untitled.json") : profilePath();
    const QString chosen = chooseFile_(FileDialog::SaveProfile, suggestion);
    if (chosen.isEmpty()) return false;
    return saveTo(QFileInfo(WithSuffix(chosen, "json")).absoluteFilePath());
}

bool ProfileKeeper::saveTo(const QString& path) {
    const WriteResult written = WritePlayerFile(FilePath(path), doc_.profileText());
    if (!written) {
        warn(ProfileNotSaved(written.error));
        showState();
        return false;
    }
    doc_.saved(path.toStdString());
    remember(path);
    writeRecoveryNow();
    showState();
    return true;
}

bool ProfileKeeper::saveScriptAs() {
    const std::optional<GenerationResult> script = window_.checkedScript();
    if (!script) return false;
    const QString base = doc_.untitled() ? QDir::home().filePath("Untitled")
                                         : QFileInfo(profilePath()).absolutePath() + "/" + profileName();
    const QString chosen = chooseFile_(FileDialog::SaveScript, base + ".gpc");
    if (chosen.isEmpty()) return false;
    const QString path = QFileInfo(WithSuffix(chosen, "gpc")).absoluteFilePath();
    const WriteResult written = WritePlayerFile(FilePath(path), script->delivered());
    if (!written) {
        warn(ScriptNotSaved(written.error));
        return false;
    }
    window_.noteDelivered(script->delivered());
    scriptDelivered();
    return true;
}

void ProfileKeeper::restore() {
    if (!doc_.offeredRecovery() || !keepChangesFirst()) return;
    // Its profile as it is on disk now, against which its changes show.
    std::optional<std::string> onDisk;
    if (const std::string& path = doc_.offeredRecovery()->profilePath; !path.empty()) {
        std::string text;
        if (ReadSettingsFile(path, text).empty()) onDisk = std::move(text);
    }
    bar_.hide();
    doc_.restore(onDisk);
    recoveryText_.clear();
    replaced();
    window_.focusPage();
}

void ProfileKeeper::dismiss() {
    doc_.dismissRecovery();
    bar_.hide();
    recoveryText_.clear();
    writeRecoveryNow();
    window_.focusPage();
}

void ProfileKeeper::remember(const QString& path) {
    recent_.add(path.toStdString());
    writeRecent();
}

void ProfileKeeper::removeMissing() {
    for (const std::string& p : std::vector<std::string>(recent_.paths()))
        if (!QFileInfo(Q(p)).isFile()) recent_.remove(p);
    writeRecent();
}

void ProfileKeeper::clearRecent() {
    recent_ = RecentProfiles();
    writeRecent();
}

void ProfileKeeper::writeRecent() {
    strip_.showRecent(recent_);
    QDir().mkpath(StateFolder());
    if (const WriteResult r = WriteFileSafely(FilePath(RecentFile()), recent_.text()); !r)
        qWarning("%s", r.error.c_str());
}

void ProfileKeeper::settingsEdited() {
    showState();
    if (!recoveryTimer_->isActive()) recoveryTimer_->start();
}

void ProfileKeeper::scriptDelivered() {
    // Written on the next turn of the event loop, once Generate's box is up:
    // the write waits for the disk, the player should not.
    QTimer::singleShot(0, this, &ProfileKeeper::writeRecoveryNow);
}

bool ProfileKeeper::mayClose() {
    writeRecoveryNow();
    // Untitled work stays in the recovery copy; a named profile's changes
    // are asked about.
    if (!doc_.untitled() && doc_.unsavedChanges()) {
        switch (askChanges_(Q(doc_.unsavedQuestion()))) {
            case KeepChanges::Save:
                if (!save()) return false;
                break;
            case KeepChanges::Discard: discarded_ = true; break;
            case KeepChanges::Cancel: return false;
        }
    }
    writeRecoveryNow();
    return true;
}

void ProfileKeeper::writeRecoveryNow() {
    recoveryTimer_->stop();
    // Changes the player chose to discard leave nothing to recover.
    const bool isClean = doc_.clean() || discarded_;
    // A clean state never overwrites the copy still offered from the last
    // session; only new work does.
    if (doc_.offeredRecovery() && isClean) return;
    const std::string text = RecoveryText({doc_.settings(), doc_.profilePath(), isClean});
    if (text == recoveryText_) return;
    QDir().mkpath(StateFolder());
    if (const WriteResult r = WriteFileSafely(FilePath(RecoveryFile()), text); !r) {
        qWarning("%s", r.error.c_str());
        return;
    }
    recoveryText_ = text;
}

}  // namespace padwright
