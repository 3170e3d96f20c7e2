#include "ui/page_builder.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "document/trial_view.h"
#include "layout/page_layout.h"
#include "settings/labels.h"
#include "settings/mod_groups.h"
#include "ui/binder.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/picture_cache.h"
#include "ui/pictures.h"
#include "ui/qt_text.h"

namespace padwright {
namespace {

// Moves the start of the view past the spaces, so nothing is copied and the result lives only as
// long as the text behind it. A text of spaces alone comes back empty.
std::string_view WithoutLeadingBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

// Panels standing one under the other put their controls on one x position:
// each label column is as wide as the widest of them.
void AlignLabelColumns(const std::vector<QWidget*>& panels) {
    std::vector<QGridLayout*> grids;
    int widest = 0;
    for (QWidget* panel : panels) {
        const auto found = panel->findChildren<QGridLayout*>();
        // A panel with several inner columns has several grids, and the credits and the picture
        // buttons have none. Both kinds are left out, having no single label column to line up.
        if (found.size() != 1) continue;
        QGridLayout* grid = found.front();
        grids.push_back(grid);
        for (int i = 0; i < grid->count(); ++i) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            QWidget* w = grid->itemAt(i)->widget();
            // Row headings start in column 0 too but span both columns; counting them would let a
            // long heading push the controls aside. A controller picture in column 0 does count.
            if (column == 0 && columnSpan == 1 && w) widest = std::max(widest, w->sizeHint().width());
        }
    }
    // A single grid has nothing to line up with and keeps its natural width.
    if (grids.size() < 2) return;
    for (QGridLayout* grid : grids) grid->setColumnMinimumWidth(0, widest);
}

// What a screen reader says for a controller picture.
QString SpokenLogo(Logo logo) { return Q(LookOf(logo).spoken); }

// A page narrower than its own width (its "narrow" property, set by the
// window) lets its layouts fold.
bool OnNarrowPage(const QLayout& layout) {
    for (const QWidget* w = layout.parentWidget(); w; w = w->parentWidget())
        if (const QVariant narrow = w->property("narrow"); narrow.isValid()) return narrow.toBool();
    return false;
}

// Lays its items side by side while they fit the width it is given, one
// under the other when they do not: a narrow window shows every panel,
// none of them cut. On a page narrower than its own width (its "narrow"
// property, set by the window) its minimum width is its widest item's.
class FoldingBox : public QBoxLayout {
public:
    FoldingBox() : QBoxLayout(LeftToRight) {}
    QSize minimumSize() const override {
        QSize size = QBoxLayout::minimumSize();
        if (direction() == LeftToRight && mayFold())
            size.setWidth(width([](int sum, int item) { return std::max(sum, item); }, 0));
        return size;
    }
    void setGeometry(const QRect& r) override {
        const int sideBySide = width([](int sum, int item) { return sum + item; }, spacing());
        const Direction fits = mayFold() && r.width() < sideBySide ? TopToBottom : LeftToRight;
        if (fits != direction()) setDirection(fits);
        QBoxLayout::setGeometry(r);
    }

private:
    bool mayFold() const { return OnNarrowPage(*this); }
    // The items' minimum widths joined by `join`, `gap` between them, and the margins.
    template <class Join>
    int width(Join join, int gap) const {
        int total = 0, shown = 0;
        for (int i = 0; i < count(); ++i) {
            QLayoutItem* item = itemAt(i);
            if (item->isEmpty() || item->spacerItem()) continue;
            total = join(total, item->minimumSize().width());
            ++shown;
        }
        const QMargins m = contentsMargins();
        return total + std::max(0, shown - 1) * gap + m.left() + m.right();
    }
};

// Items at their own size, centred in one row while they fit the width it
// is given; on a narrow page in as few rows as hold them, as even as can be
// (five as three and two), so that the picture buttons stay near the top.
class EvenRows : public QLayout {
public:
    EvenRows(int across, int down) : across_(across), down_(down) {}
    ~EvenRows() override {
        for (QLayoutItem* item : items_) delete item;
    }
    void addItem(QLayoutItem* item) override { items_.push_back(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override {
        return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
    }
    QLayoutItem* takeAt(int index) override {
        if (index < 0 || index >= count()) return nullptr;
        QLayoutItem* item = items_[static_cast<std::size_t>(index)];
        items_.erase(items_.begin() + index);
        return item;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override {
        const QMargins m = contentsMargins();
        return QSize(rowWidth(0, count()) + m.left() + m.right(), arrange(QRect(0, 0, QWIDGETSIZE_MAX, 0), false));
    }
    // As narrow as its widest item on a narrow page; the height its width
    // gives is heightForWidth()'s.
    QSize minimumSize() const override {
        if (!OnNarrowPage(*this)) return sizeHint();
        const QMargins m = contentsMargins();
        int widest = 0;
        for (QLayoutItem* item : items_) widest = std::max(widest, item->sizeHint().width());
        return QSize(widest + m.left() + m.right(), sizeHint().height());
    }
    void setGeometry(const QRect& r) override {
        QLayout::setGeometry(r);
        arrange(r, true);
    }

private:
    // The width of items [from, to) side by side.
    int rowWidth(int from, int to) const {
        int width = 0;
        for (int i = from; i < to; ++i) width += items_[static_cast<std::size_t>(i)]->sizeHint().width();
        return width + std::max(0, to - from - 1) * across_;
    }
    // Places the items in `r` (when `place`); returns the height they take.
    int arrange(const QRect& r, bool place) const {
        const QMargins m = contentsMargins();
        const QRect inside = r.marginsRemoved(m);
        const int n = count();
        int perRow = n;
        if (OnNarrowPage(*this))
            for (int rows = 1; rows <= n; ++rows) {
                perRow = (n + rows - 1) / rows;
                bool fits = true;
                for (int from = 0; from < n && fits; from += perRow)
                    fits = rowWidth(from, std::min(n, from + perRow)) <= inside.width();
                if (fits) break;
            }
        perRow = std::max(perRow, 1);
        int y = inside.top();
        for (int from = 0; from < n; from += perRow) {
            const int to = std::min(n, from + perRow);
            int x = inside.left() + (inside.width() - rowWidth(from, to)) / 2;
            int height = 0;
            for (int i = from; i < to; ++i) {
                QLayoutItem* item = items_[static_cast<std::size_t>(i)];
                const QSize size = item->sizeHint();
                if (place) item->setGeometry(QRect(QPoint(x, y), size));
                x += size.width() + across_;
                height = std::max(height, size.height());
            }
            y += height + (to < n ? down_ : 0);
        }
        return y - inside.top() + m.top() + m.bottom();
    }

    std::vector<QLayoutItem*> items_;
    int across_;
    int down_;
};

QLabel* NoteLabel(std::string_view text, const char* role, QWidget* parent) {
    auto* label = new QLabel(Q(text), parent);
    // QLabel guesses the format by default, and a note that looks like HTML would be shown as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    SetLabelRole(label, role);
    return label;
}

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
        PaintInBands(p, event->rect(), [&](const QRect& band) { DrawPageBackground(p, size(), index_, band); });
    }

private:
    int index_;
};

class TitleBanner : public QWidget {
public:
    TitleBanner(int buttonsLeft, int rightReserve, QWidget* parent)
        : QWidget(parent), buttonsLeft_(buttonsLeft), rightReserve_(rightReserve) {
        setFixedHeight(kTitleBandHeight);
        // Small buttons stand at the left end, after the window's reset and
        // find tools: the title takes the middle and the profile strip the right.
        setObjectName("titleBand");
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(buttonsLeft, 8, 10, 8);
        h->addStretch(1);
    }
    // Puts the small tools at the left end of the band, in the middle of its height.
    void addTools(QWidget* tools) {
        tools->adjustSize();
        tools->move(buttonsLeft_, (kTitleBandHeight - tools->height()) / 2);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Clear of the buttons at its left end and of the strip at its right.
        int left = 0;
        for (QWidget* button : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (button->isVisible()) left = std::max(left, button->geometry().right() + 9);
        PaintTitleBanner(p, rect(), kBannerTitle, QRect(left, 0, width() - rightReserve_ - left, height()));
    }

private:
    int buttonsLeft_;
    int rightReserve_;
};

// Wide enough for the longest button or key name.
int BindingBoxWidth(const QFontMetrics& fm) {
    // The three name lists are measured together, so one width fits a name from any of them.
    int widest = 0;
    for (auto list : {std::span<const std::string_view>(kPs4Buttons),
                      std::span<const std::string_view>(kXb1Buttons),
                      std::span<const std::string_view>(kKeyboardKeys)})
        for (std::string_view e : list) widest = std::max(widest, fm.horizontalAdvance(Q(e)));
    return widest + 30;
}

// A number's box: it steps within the number's range, its unit after it.
StepSpinBox* NumberBox(const SettingDescriptor& d, QWidget* parent) {
    auto* box = new StepSpinBox(parent);
    box->setRange(d.min, d.max);
    box->setSingleStep(d.step);
    for (const Unit& unit : Units())
        if (unit.control == d.name) box->setSuffix(Q(UnitSuffix(unit.text)));
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(box->suffix() + "-0000") + 34);
    return box;
}

// A script-name line, as wide as its longest name.
QLineEdit* NameLine(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(kNameLineMax);
    edit->setValidator(new NameValidator(edit));
    // Measured as one W more than the longest name allowed, W being a wide letter.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(kNameLineMax + 1, 'W')));
    return edit;
}

QComboBox* ChoiceList(const SettingDescriptor& d, QWidget* parent) {
    auto* box = new PickList(parent);
    box->setEditable(false);
    for (std::string_view entry : d.entries) box->addItem(Q(entry));
    return box;
}

}  // namespace

PageBuilder::PageBuilder(Binder& binder, PictureCache& pictures, PageActions actions, int bandButtonsLeft,
                         int bandRightReserve)
    : binder_(binder),
      pictures_(pictures),
      actions_(std::move(actions)),
      bandButtonsLeft_(bandButtonsLeft),
      bandRightReserve_(bandRightReserve) {}

QWidget* PageBuilder::buildPage(Page page, QWidget* parent) {
    const int index = static_cast<int>(page);
    auto* w = new PageWidget(index, parent);
    w->setObjectName(Q(PageName(page)));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 6);
    v->setSpacing(0);
    auto* banner = new TitleBanner(bandButtonsLeft_, bandRightReserve_, w);
    banner->addTools(buildBandTools(banner));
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
        auto* h = new FoldingBox;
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
    return w;
}

// Preview over Try it, two small rows as the profile strip's at the other
// end: the band has no room for both side by side left of its title.
QWidget* PageBuilder::buildBandTools(QWidget* parent) {
    auto* tools = new QWidget(parent);
    tools->setObjectName("bandTools");
    QFont font;
    font.setFamilies(FontFamilies());
    font.setPixelSize(10);
    tools->setFont(font);
    auto* v = new QVBoxLayout(tools);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    const struct {
        std::string_view text;
        const char* name;
        std::string_view tip;
        const std::function<void()>& action;
    } buttons[] = {
        {"Preview", "btnPreview", "Shows the script Generate would deliver, and checks it (F5)", actions_.showPreview},
        {kTryItButton, "btnTryIt", kTryItTooltip, actions_.showTryIt},
    };
    for (const auto& b : buttons) {
        auto* button = new BandButton(Q(b.text), kStripLook, tools);
        button->setObjectName(b.name);
        button->setProperty("role", "band");
        button->setToolTip(Q(b.tip));
        QObject::connect(button, &QPushButton::clicked, button, b.action);
        v->addWidget(button);
    }
    return tools;
}

// Each page gets a row of its own, so the button of the current page is marked once, while the row
// is built.
QWidget* PageBuilder::buildNavigationRow(int current, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(10, 6, 10, 0);
    h->setSpacing(4);
    for (int i = 0; i < kPageCount; ++i) {
        auto* b = new BandButton(Q(PageCaption(static_cast<Page>(i))), kNavLook, row);
        b->setObjectName(QString("nav%1").arg(i));
        b->setProperty("role", "nav");
        b->setCurrent(i == current);
        // The index and the action are captured by value, since the loop variable is gone when a
        // click arrives.
        QObject::connect(b, &QPushButton::clicked, b, [show = actions_.showPage, i] { show(i); });
        h->addWidget(b, 1);
    }
    return row;
}

// Widgets are made with their parent: one polish each, none on re-parenting.
QWidget* PageBuilder::buildPanel(Page page, const PanelPlacement& placement, QWidget* parent) {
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
    auto* h = new FoldingBox;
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
                const qreal ratio = frame->devicePixelRatioF();
                auto* logo = new PictureButton(
                    pictures_.picture(Q(picture->objectName), ratio,
                                      [drawn, ratio] { return PaintControllerPicture(drawn, kControllerPictureSize, ratio); }),
                    frame);
                logo->setObjectName(Q(picture->objectName));
                logo->setAccessibleName(SpokenLogo(picture->logo));
                binder_.bindPicture(logo, *picture);
                grid->addWidget(logo, r, 0);
            } else if (!heading.empty() && row.label.starts_with(heading)) {
                // Under its row heading the label keeps only its own part.
                QLabel* label = makeLabel(WithoutLeadingBlanks(row.label.substr(heading.size())), firstName, frame);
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
                controls->addWidget(item.setting ? makeSettingControl(*item.setting, frame)
                                                 : makeBindingControl(*item.binding, frame));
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

// The names are plain labels that never reach the binder, as no setting stands behind them.
QWidget* PageBuilder::buildCredits(QWidget* parent) {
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

QWidget* PageBuilder::buildPictureButtons(QWidget* parent) {
    struct Button {
        const char* name;
        const char* spoken;
        ButtonPicture picture;
        std::function<void()> PageActions::*action;
    };
    const Button buttons[] = {
        {"btnDonate", "Donate", ButtonPicture::Donate, &PageActions::donate},
        {"btnGenerate", "Generate", ButtonPicture::Generate, &PageActions::generate},
        {"btnYoutube", "Videos", ButtonPicture::Videos, &PageActions::videos},
        {"btnManualP", "Guide on this computer", ButtonPicture::LocalGuide, &PageActions::localGuide},
        {"btnManual", "Guide on the web", ButtonPicture::WebGuide, &PageActions::webGuide},
    };
    auto* row = new QWidget(parent);
    auto* h = new EvenRows(24, 12);
    row->setLayout(h);
    h->setContentsMargins(0, 4, 0, 4);
    for (const Button& b : buttons) {
        const ButtonPicture drawn = b.picture;
        const qreal ratio = row->devicePixelRatioF();
        auto* button = new PictureButton(
            pictures_.picture(b.name, ratio, [drawn, ratio] { return PaintButtonPicture(drawn, kButtonPictureSize, ratio); }),
            row);
        button->setObjectName(b.name);
        button->setAccessibleName(b.spoken);
        QObject::connect(button, &QAbstractButton::clicked, button, actions_.*b.action);
        h->addWidget(button);
    }
    return row;
}

// The control's name goes to the binder along with the label and, after "lbl", forms the object
// name. The label stays tied to its control even when the text is only a part of the full wording.
QLabel* PageBuilder::makeLabel(std::string_view text, std::string_view controlName, QWidget* parent) {
    auto* label = new QLabel(Q(text), parent);
    SetLabelRole(label, "text");
    label->setObjectName("lbl" + Q(controlName));
    label->setTextFormat(Qt::PlainText);
    if (IsAimAssistSwitch(controlName)) {
        label->setProperty("assist", true);
        // Starts from the label's present font, so that the underline is the one difference.
        QFont f = label->font();
        f.setUnderline(true);
        label->setFont(f);
    }
    binder_.bindLabel(label, controlName);
    return label;
}

QWidget* PageBuilder::makeSettingControl(const SettingDescriptor& d, QWidget* parent) {
    const auto bound = [&](auto* made) -> QWidget* {
        binder_.bind(made, d);
        return made;
    };
    QWidget* control = nullptr;
    switch (d.kind) {
        case Kind::Switch: control = bound(new Lamp(IsSmallSwitch(d), parent)); break;
        case Kind::Number: control = bound(NumberBox(d, parent)); break;
        case Kind::Text: control = bound(NameLine(parent)); break;
        case Kind::Choice: control = bound(ChoiceList(d, parent)); break;
    }
    control->setObjectName(Q(d.name));
    // Spoken as the player names it, never by its value; its hint says more.
    control->setAccessibleName(Q(SpokenName(d.name)));
    if (!d.hint.empty()) control->setAccessibleDescription(Q(d.hint).trimmed());
    return control;
}

QWidget* PageBuilder::makeBindingControl(const BindingDescriptor& d, QWidget* parent) {
    auto* box = new PickList(parent);
    box->setObjectName(Q(d.name));
    box->setAccessibleName(Q(SpokenName(d.name)));
    box->setEditable(false);
    // Every binding list has the window's font: measured once.
    if (bindingBoxWidth_ == 0) bindingBoxWidth_ = BindingBoxWidth(box->fontMetrics());
    box->setFixedWidth(bindingBoxWidth_);
    box->setMaxVisibleItems(22);
    binder_.bind(box, d);
    return box;
}

}  // namespace padwright
