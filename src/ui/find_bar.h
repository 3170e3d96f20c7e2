// The search field of the title band and the list of what it finds: every
// setting and binding by its label, hint, panel heading or control name, as
// the player types. Enter or a click on a result chooses it; Escape closes
// the search. When nothing matches, the list says so.
#pragma once

#include <QLineEdit>
#include <QWidget>

class QListWidget;

namespace padwright {

class FindBar : public QLineEdit {
    Q_OBJECT

public:
    // The result list opens in `window`, under the field. It is made at the
    // first search, not before the first frame.
    FindBar(QWidget* parent, QWidget* window);
    QListWidget* results();
    QSize sizeHint() const override;
    // Ctrl+F: puts the focus in the field, its text selected.
    void activate();
    // Empties the field and closes the list.
    void closeSearch();

signals:
    // A result was chosen: the control's name.
    void chosen(const QString& controlName);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void search(const QString& text);
    void choose(int row);

    QWidget* window_;
    QListWidget* results_ = nullptr;
    int found_ = 0;  // the results' rows; the one row after them says nothing was found
};

}  // namespace padwright
