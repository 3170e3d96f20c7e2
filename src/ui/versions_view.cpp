/*
 * Lists the document's versions in a dialog and compares the chosen ones. A row carries only its
 * version's id, and the actions on a chosen version look it up again by that id. refresh()
 * rebuilds the rows, restores the choice through choose() and ends in showComparison(), which also
 * runs whenever the selection changes. Actions that need exactly one version go through single()
 * and do nothing without it. Naming, keeping and bringing back are each followed by refresh(), so
 * the list shows the result.
 */
#include "ui/versions_view.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "document/document.h"
#include "import/share_code.h"
#include "layout/tool_texts.h"
#include "ui/main_window.h"
#include "ui/profiles.h"
#include "ui/qt_text.h"

namespace padwright {
namespace {

// The order must match kVersionColumns, whose texts become the headers by position; kColumns is
// the count. The kWhen cell also holds the version's id under Qt::UserRole.
enum Column { kWhen, kName, kProfile, kCause, kChanges, kColumns };

// Puts breaks only between lines, so one line comes back unchanged and no lines give an empty
// string.
QString Joined(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& l : lines) list << Q(l);
    return list.join('\n');
}

// How a version is named above a comparison: its name, or when it was kept.
QString Called(const Version& v) {
    const QString when = VersionTime(v.time);
    // An unnamed version reads as its cause with the time in brackets; a named one has its name in
    // curly quotes before the time.
    return v.name.empty() ? Q(CauseInWords(v)) + " (" + when + ")" : "\u201c" + Q(v.name) + "\u201d (" + when + ")";
}

// The TypeWriter hint makes Qt fall back to a fixed-width face where "Monospace" is absent; the
// padded line numbers of the comparison line up only in such a font.
QFont ScriptFont() {
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(12);
    return mono;
}

}  // namespace

// Takes milliseconds since the Unix epoch. Seconds are shown so that versions kept within the same
// minute can be told apart.
QString VersionTime(std::int64_t milliseconds) {
    return QDateTime::fromMSecsSinceEpoch(milliseconds).toLocalTime().toString("d MMM yyyy  HH:mm:ss");
}

// Builds the widgets, connects them, and only then calls refresh(), which reaches the list, both
// text panes and the buttons through showComparison() and so needs them all in place.
VersionsView::VersionsView(MainWindow& window) : QDialog(&window), window_(window) {
    setObjectName("versionsView");
    setWindowTitle(Q(kVersionsTitle));
    resize(980, 640);
    // The default question, which setNameQuestion() can replace. Cancel gives nullopt, while
    // accepting an empty field gives an empty string, and the callers treat only the first as a
    // refusal.
    askName_ = [this](const QString& caption, const QString& current) -> std::optional<QString> {
        bool ok = false;
        const QString typed =
            QInputDialog::getText(this, caption, Q(kVersionNamePrompt), QLineEdit::Normal, current, &ok);
        if (!ok) return std::nullopt;
        return typed;
    };

    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    heading_->setObjectName("versionsHeading");
    heading_->setWordWrap(true);
    heading_->setTextFormat(Qt::PlainText);
    layout->addWidget(heading_);

    auto* split = new QSplitter(Qt::Vertical, this);
    list_ = new QTreeWidget(split);
    list_->setObjectName("versionList");
    list_->setColumnCount(kColumns);
    QStringList columns;
    for (std::string_view c : kVersionColumns) columns << Q(c);
    list_->setHeaderLabels(columns);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAlternatingRowColors(true);
    // Lets more than two rows be selected; showComparison() answers that with a prompt instead of
    // a comparison.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(kWhen, 170);
    list_->setColumnWidth(kName, 130);
    list_->setColumnWidth(kProfile, 110);
    list_->setColumnWidth(kCause, 190);

    auto* lower = new QWidget(split);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    compared_ = new QLabel(lower);
    compared_->setObjectName("versionsCompared");
    compared_->setWordWrap(true);
    // The text includes names that were typed in, and plain format keeps a name such as "<b>x</b>"
    // from being rendered as markup.
    compared_->setTextFormat(Qt::PlainText);
    lowerLayout->addWidget(compared_);
    tabs_ = new QTabWidget(lower);
    tabs_->setObjectName("versionsTabs");
    settings_ = new QPlainTextEdit(tabs_);
    settings_->setObjectName("versionSettings");
    settings_->setReadOnly(true);
    settings_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    lines_ = new QPlainTextEdit(tabs_);
    lines_->setObjectName("versionLines");
    lines_->setReadOnly(true);
    // Without wrapping, each script line stays on one row beside its number.
    lines_->setLineWrapMode(QPlainTextEdit::NoWrap);
    lines_->setFont(ScriptFont());
    QPalette dark = lines_->palette();
    dark.setColor(QPalette::Base, QColor("#121821"));
    dark.setColor(QPalette::Text, QColor("#dfe6f0"));
    lines_->setPalette(dark);
    tabs_->addTab(settings_, Q(kVersionSettingsTab));
    tabs_->addTab(lines_, Q(kVersionLinesTab));
    lowerLayout->addWidget(tabs_);
    split->addWidget(list_);
    split->addWidget(lower);
    // Heights go by the order of the splitter's widgets: 260 for the list, 320 for the comparison
    // below it.
    split->setSizes({260, 320});
    layout->addWidget(split, 1);

    auto* buttons = new QHBoxLayout;
    name_ = new QPushButton(Q(kNameVersion), this);
    name_->setObjectName("btnNameVersion");
    name_->setToolTip(Q(kNameVersionTooltip));
    auto* keep = new QPushButton(Q(kKeepVersion), this);
    keep->setObjectName("btnKeepVersion");
    keep->setToolTip(Q(kKeepVersionTooltip));
    bringBack_ = new QPushButton(Q(kBringBack), this);
    bringBack_->setObjectName("btnBringBack");
    bringBack_->setToolTip(Q(kBringBackTooltip));
    export_ = new QToolButton(this);
    export_->setObjectName("btnExportVersion");
    export_->setText(Q(kExportVersion));
    // The button has no action of its own, so a plain click opens the menu at once.
    export_->setPopupMode(QToolButton::InstantPopup);
    export_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* exports = new QMenu(export_);
    exports->setObjectName("exportMenu");
    exports->addAction(Q(kExportProfile), this, &VersionsView::exportProfile)->setObjectName("actExportProfile");
    exports->addAction(Q(kExportScript), this, &VersionsView::exportScript)->setObjectName("actExportScript");
    exports->addAction(Q(kExportShareCode), this, &VersionsView::copyShareCode)->setObjectName("actExportShareCode");
    export_->setMenu(exports);
    auto* close = new QPushButton(Q(kCloseVersions), this);
    close->setObjectName("btnCloseVersions");
    buttons->addWidget(name_);
    buttons->addWidget(keep);
    buttons->addWidget(bringBack_);
    buttons->addWidget(export_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(list_, &QTreeWidget::itemSelectionChanged, this, &VersionsView::showComparison);
    // The signal's item and column are dropped; the slot works from the selection, so a
    // double-click with several rows selected does nothing.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &VersionsView::bringBackChosen);
    connect(name_, &QPushButton::clicked, this, &VersionsView::nameChosen);
    connect(keep, &QPushButton::clicked, this, &VersionsView::keepNow);
    connect(bringBack_, &QPushButton::clicked, this, &VersionsView::bringBackChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    refresh();
}

void VersionsView::refreshIfChanged() {
    // Compares for difference, not order, so any other revision number leads to a redraw.
    if (window_.document().versions().revision() != shownRevision_) refresh();
}

void VersionsView::refresh() {
    const Document& doc = window_.document();
    // Taken before the list is cleared, because the selection lives in the items that clear()
    // deletes.
    const std::vector<std::string> kept = chosen();
    shownRevision_ = doc.versions().revision();
    const std::vector<Version>& versions = doc.versions().list();
    heading_->setText(Q(VersionsHeading(versions.size())));
    // Held to the end of the function, so clearing and reselecting don't set off a comparison at
    // each step. The inner blocker in choose() restores this blocked state when it ends, not an
    // unblocked one.
    const QSignalBlocker quiet(list_);
    list_->clear();
    // Walks the versions backwards to put the newest in the top row; chosen() takes its order from
    // the rows.
    for (auto v = versions.rbegin(); v != versions.rend(); ++v) {
        const std::vector<std::string> changes = doc.versionChanges(v->id);
        auto* item = new QTreeWidgetItem(list_);
        item->setData(kWhen, Qt::UserRole, Q(v->id));
        item->setText(kWhen, VersionTime(v->time));
        item->setText(kName, Q(v->name));
        item->setText(kProfile, Q(ProfileNameOf(v->profilePath)));
        item->setToolTip(kProfile, Q(v->profilePath));
        item->setText(kCause, Q(CauseInWords(*v)));
        // With three changes the cell shows the first and MoreChanges(2); with one it shows just
        // that, and with none it stays empty. The tooltip lists them in full.
        item->setText(kChanges, changes.size() > 1 ? Q(changes[0]) + "  " + Q(MoreChanges(changes.size() - 1))
                                                   : Joined(changes));
        item->setToolTip(kChanges, Joined(changes));
        if (!v->name.empty()) {
            QFont bold = item->font(kName);
            bold.setBold(true);
            item->setFont(kName, bold);
        }
    }
    choose(kept);
    // When none of the earlier choice is left, as on the first fill, the newest version is chosen.
    // An empty list leaves nothing selected.
    if (list_->selectedItems().isEmpty() && list_->topLevelItemCount() > 0) list_->topLevelItem(0)->setSelected(true);
    // The selection above was made with signals blocked, so the comparison has to be drawn by
    // hand.
    showComparison();
}

std::vector<std::string> VersionsView::chosen() const {
    std::vector<std::string> ids;
    // Going row by row gives newest first, whatever order the rows were clicked in.
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = list_->topLevelItem(i); item->isSelected())
            ids.push_back(item->data(kWhen, Qt::UserRole).toString().toStdString());
    return ids;
}

void VersionsView::choose(const std::vector<std::string>& ids) {
    {
        // Blocked only for this block, so that selecting two rows doesn't draw a comparison for
        // the first one alone.
        const QSignalBlocker quiet(list_);
        list_->clearSelection();
        for (int i = 0; i < list_->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list_->topLevelItem(i);
            const std::string id = item->data(kWhen, Qt::UserRole).toString().toStdString();
            // Ids that have no row are passed over; if none has one, the selection ends up empty.
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
            item->setSelected(true);
            // NoUpdate moves the keyboard's current row without touching the selection; the
            // default would deselect the rows already picked in this loop.
            list_->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        }
    }
    showComparison();
}

const Version* VersionsView::single() const {
    const std::vector<std::string> ids = chosen();
    // Gives nullptr for no choice or for several, so callers must test it. The pointer refers to
    // the document's own version, not a copy.
    return ids.size() == 1 ? window_.document().versions().find(ids[0]) : nullptr;
}

// One version: against the version before it; two: against each other.
void VersionsView::showComparison() {
    const Document& doc = window_.document();
    const std::vector<std::string> ids = chosen();
    name_->setEnabled(ids.size() == 1);
    bringBack_->setEnabled(ids.size() == 1);
    export_->setEnabled(ids.size() == 1);
    // Cleared before the early returns below, so that a prompt never stands above the text of an
    // earlier comparison.
    settings_->clear();
    lines_->clear();
    if (ids.empty() || ids.size() > 2) {
        compared_->setText(Q(ids.empty() ? kChooseVersion : kChooseOneOrTwo));
        return;
    }
    std::optional<Document::Comparison> c;
    if (ids.size() == 2) {
        // ids[0] is the upper, newer row here, while the call below passes the older one first;
        // the heading takes its order from the result's older and newer.
        c = doc.compareVersions(ids[0], ids[1]);
    } else if (const Version* before = doc.versions().before(ids[0])) {
        c = doc.compareVersions(before->id, ids[0]);
    } else if (const Version* v = doc.versions().find(ids[0])) {
        // The oldest version has nothing before it to compare with, so its whole script is shown,
        // or the reason there is none.
        compared_->setText(Called(*v) + ": " + Q(kOldestVersion));
        const Document::VersionScript script = doc.versionScript(*v, doc.clockTexts());
        settings_->setPlainText(Joined(doc.versionChanges(v->id)));
        lines_->setPlainText(script.refusal.empty() ? Q(script.text) : Q(script.refusal.text));
        return;
    }
    if (!c) return;
    compared_->setText(Called(c->older) + QString::fromUtf8("  \u2192  ") + Called(c->newer) +
                       (c->linesSummary.empty() ? QString() : ": " + Q(c->linesSummary)));
    settings_->setPlainText(Joined(c->settings));
    // A refusal of either script, the older checked first, takes the place of the line comparison.
    // The settings are already filled in and stay visible.
    for (const Document::VersionScript* s : {&c->olderScript, &c->newerScript})
        if (!s->refusal.empty()) {
            lines_->setPlainText(Q(s->refusal.text));
            return;
        }
    if (c->lines.empty()) {
        lines_->setPlainText(Q(c->linesSummary) + ".");
        return;
    }
    // Removed lines on red, added on green, the numbers of the older script
    // (the newer one's for added lines) in the margin.
    QTextBlockFormat plain, removed, added;
    removed.setBackground(QColor("#4a1f24"));
    added.setBackground(QColor("#1d4025"));
    QTextCharFormat text, skipped;
    skipped.setForeground(QColor("#7f9a86"));
    QTextCursor cursor(lines_->document());
    bool first = true;
    for (const Document::ComparedLine& line : c->lines) {
        const auto row = [&](const QTextBlockFormat& look, const QString& shown, const QTextCharFormat& format) {
            // An empty text document already has one block. The first row formats that block,
            // since inserting another would leave a blank line on top.
            if (first) cursor.setBlockFormat(look);
            else cursor.insertBlock(look);
            first = false;
            cursor.insertText(shown, format);
        };
        switch (line.kind) {
            case DiffRow::Kind::Same: row(plain, QString("  %1  ").arg(line.line, 5) + Q(line.text), text); break;
            case DiffRow::Kind::Removed: row(removed, QString("- %1  ").arg(line.line, 5) + Q(line.text), text); break;
            case DiffRow::Kind::Added: row(added, QString("+ %1  ").arg(line.line, 5) + Q(line.text), text); break;
            case DiffRow::Kind::Skipped:
                // For a skipped run, line.line is how many lines were left out, not a line number.
                row(plain, QString::fromUtf8("         \u22ef %1 lines the same \u22ef").arg(line.line), skipped);
                break;
        }
    }
    // The view has its own cursor, apart from the one that wrote the rows; moving it to the start
    // opens the comparison at its first row.
    lines_->moveCursor(QTextCursor::Start);
}

void VersionsView::nameChosen() {
    const Version* v = single();
    if (!v) return;
    // Copied because the question runs its own event loop, and the version behind the pointer
    // might not outlast it.
    const std::string id = v->id;
    const std::optional<QString> typed = askName_(Q(kNameVersionCaption), Q(v->name));
    if (!typed) return;
    window_.document().nameVersion(id, typed->toStdString());
    window_.profiles().syncVersions();
    refresh();
}

void VersionsView::keepNow() {
    const std::optional<QString> typed = askName_(Q(kKeepVersionCaption), QString());
    if (!typed) return;
    const std::string id = window_.document().keepVersion(typed->toStdString()).id;
    window_.profiles().syncVersions();
    refresh();
    // Must follow refresh(), which creates the new version's row and restores the earlier choice;
    // this then moves the choice to the version just kept.
    choose({id});
}

void VersionsView::bringBackChosen() {
    const Version* v = single();
    if (!v) return;
    window_.profiles().bringBack(v->id);
    // Runs whatever bringBack() did, so the list matches the document afterwards.
    refresh();
}

void VersionsView::exportProfile() {
    if (const Version* v = single()) window_.profiles().exportProfile(v->id);
}

void VersionsView::exportScript() {
    if (const Version* v = single()) window_.profiles().exportScript(v->id);
}

void VersionsView::copyShareCode() {
    if (const Version* v = single())
        QGuiApplication::clipboard()->setText(Q(ShareCode(v->settings)), QClipboard::Clipboard);
}

}  // namespace padwright
