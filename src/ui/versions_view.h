// The versions view: every version the document keeps, newest first, with
// its time, name, profile, cause and what changed from the version before;
// one version or two chosen are compared setting by setting and as script
// lines; a chosen version is named, brought back or exported. What a version
// is and every word shown come from the document.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace padwright {

class MainWindow;
struct Version;

class VersionsView : public QDialog {
    Q_OBJECT

public:
    // Asks for a name (the dialog's caption, the name it has); nothing when
    // the player cancels.
    using NameQuestion = std::function<std::optional<QString>(const QString& caption, const QString& current)>;

    explicit VersionsView(MainWindow& window);

    // Redraws the list from the document, keeping the versions chosen.
    void refresh();
    // The same, when the versions changed since they were drawn.
    void refreshIfChanged();
    void setNameQuestion(NameQuestion question) { askName_ = std::move(question); }

    // The ids of the versions chosen, newest first.
    std::vector<std::string> chosen() const;
    // Chooses the versions by id (tests, and the list after a redraw).
    void choose(const std::vector<std::string>& ids);

    // The buttons' actions on the chosen version.
    void nameChosen();
    void keepNow();
    void bringBackChosen();
    void exportProfile();
    void exportScript();
    void copyShareCode();

private:
    void showComparison();
    const Version* single() const;

    MainWindow& window_;
    QTreeWidget* list_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* compared_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QPlainTextEdit* settings_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
    QPushButton* name_ = nullptr;
    QPushButton* bringBack_ = nullptr;
    QToolButton* export_ = nullptr;
    std::uint64_t shownRevision_ = ~std::uint64_t{0};
    NameQuestion askName_;
};

// A version's time as the list shows it, in the local time zone.
QString VersionTime(std::int64_t milliseconds);

}  // namespace padwright
