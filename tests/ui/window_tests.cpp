/*
 * Drives a real MainWindow with simulated clicks, picks and key presses, and compares what its
 * controls show with the settings it holds. For each test init makes a fresh, shown window with
 * its pages built, whose messages and opened addresses are recorded instead of carried out;
 * cleanup destroys it. Tests about page building, the prepared message box or the clock's first
 * tick make a window of their own, because init has already gone past those moments or replaced
 * them. Other tests need no window: they paint backgrounds and cached pictures into images and
 * compare the pixels. PageShots saves pictures of the pages to a folder.
 */
#include "window_tests.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QEnterEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

#include "document/messages.h"
#include "settings/model.h"
#include "support/ui_support.h"
#include "ui/controls.h"
#include "ui/find_bar.h"
#include "ui/look.h"
#include "ui/picture_cache.h"
#include "ui/pictures.h"
#include "ui/preview_window.h"
#include "ui/profiles.h"

namespace padwright {
namespace {

using testing::Child;
using testing::Need;
using testing::Pages;
using testing::kStillClock;
using testing::Q;
using testing::StopClock;
using testing::UserClick;
using testing::UserPick;

// Looks the page up by object name, which a page carries only once it is built. The tests on
// window_ can ask for any page because init builds them all first.
QWidget* PageWidget(MainWindow& w, Page page) { return Child<QWidget>(Pages(w), PageName(page)); }

// The lamp shows `lit`; false, with a warning, when it does not or there is
// no such lamp.
[[nodiscard]] bool LampShows(MainWindow& w, std::string_view name, bool lit) {
    auto* lamp = Child<Lamp>(&w, name);
    if (!lamp) return false;
    // Reached only on a mismatch, so the lamp's state is the opposite of `lit`: where true was
    // wanted, the warning says dark.
    if (lamp->lit() != lit) qWarning("%s is %s", std::string(name).c_str(), lit ? "dark" : "lit");
    return lamp->lit() == lit;
}

// Every binding on screen lists the model's current entries and shows its
// selection; false, with a warning naming the first that does not.
[[nodiscard]] bool BindingsMatchModel(MainWindow& w) {
    const Settings& s = w.settings();
    for (const BindingDescriptor& d : BindingDescriptors()) {
        const std::string name(d.name);
        auto* box = Child<QComboBox>(PageWidget(w, d.page), d.name);
        if (!box) return false;
        // The length depends on the settings as well as the family: BComboBox95 has 22 entries on
        // PlayStation and 25 on Xbox. The model is therefore asked anew at each call, and the
        // count is compared before the entries so that the loop below stays within both lists.
        const int count = EntryCount(s, d.family);
        if (box->count() != count) {
            qWarning("%s lists %d entries, the model %d", name.c_str(), box->count(), count);
            return false;
        }
        for (int i = 0; i < count; ++i)
            if (box->itemText(i) != Q(EntryAt(s, d.family, i))) {
                qWarning("%s entry %d is %s", name.c_str(), i, qPrintable(box->itemText(i)));
                return false;
            }
        // Index and text are both compared. A binding that has lost its selection shows index -1
        // and an empty text, and the model must agree on both; a box refilled without its
        // selection being set again fails here.
        if (box->currentIndex() != (s.*d.member).index || box->currentText() != Q(BindingText(s, s.*d.member))) {
            qWarning("%s shows %s", name.c_str(), qPrintable(box->currentText()));
            return false;
        }
    }
    return true;
}

// Compared as a whole, so the tab, the leading spaces and the \r\n line ends all count.
const QString kExpectedMessage =
    "\t       Your Script Has Been Generated !!!\r\n"
    "Open Zen Studio and Hold CTRL and Press N to open a Empty File\r\n"
    "           Then Hold CTRL and Press V to Paste Your Script.";

}  // namespace

void WindowTest::init() {
    // One WindowTest object runs all the tests, so what the previous test recorded is still in
    // these members and would spoil the counts of messages and addresses.
    messages_.clear();
    opened_.clear();
    clipboardAtMessage_.clear();
    QDir(ProfileKeeper::StateFolder()).removeRecursively();  // no recovery offered
    window_ = std::make_unique<MainWindow>();
    // Pages other than the first are otherwise built on a click or after the first frame. Building
    // them here lets a test find a control on any page without waiting.
    window_->buildAllPages();
    // The hook takes the place of the modal box, which would hold up generate until someone closed
    // it. The clipboard is read inside the hook, at the moment the message would show, so
    // generateDeliversScript can tell that the script was copied first.
    window_->setMessageHook([this](const MessageRequest& request) {
        messages_.push_back(request);
        clipboardAtMessage_ = QGuiApplication::clipboard()->text();
    });
    // Addresses are collected rather than opened, so no browser starts and linkButtons can compare
    // them.
    window_->setUrlOpener([this](const QUrl& address) { opened_.push_back(address); });
    window_->show();
    // A failure here makes QTest skip the test itself, so no test runs on a window that never came
    // up.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

// QTest calls this after a failed test too. Without it the assignment in init would construct the
// new window while the old one was still alive, since make_unique runs before the old pointer is
// released.
void WindowTest::cleanup() { window_.reset(); }

void WindowTest::startState() {
    MainWindow& w = *window_;
    QCOMPARE(w.windowTitle(), QString("Vurn Padwright Vantorix Edition v1.00"));
    // The natural size on a screen with room for it (the tests' is 1600x1000).
    QCOMPARE(w.size(), QSize(1366, 836));
    QCOMPARE(Pages(w)->count(), 10);
    QCOMPARE(Pages(w)->currentIndex(), 0);
    QCOMPARE(Pages(w)->currentWidget()->objectName(), QString("pge0Menu"));
    QVERIFY(w.findChildren<QTabBar*>().isEmpty());
    QTRY_VERIFY(!w.windowIcon().isNull());  // set right after the first frame

    // Defaults on screen.
    QVERIFY(LampShows(w, "ledPS", true));
    QVERIFY(LampShows(w, "ledXbox", false));
    QVERIFY(LampShows(w, "ledKey", false));
    QCOMPARE(Need<QLineEdit>(&w, "edtLine1")->text(), QString("Quorvane's"));
    QCOMPARE(Need<QLineEdit>(&w, "edtLine2")->text(), QString("Padwright v1.0"));
    QCOMPARE(Need<QComboBox>(&w, "cboSaverType")->currentText(), QString("Pipe Flow"));
    QCOMPARE(Need<QSpinBox>(&w, "sedtBTSyncTime")->value(), 4000);
    QCOMPARE(Need<QComboBox>(&w, "BComboBox1")->currentText(), QString("PS4_R2"));
    QCOMPARE(Need<QComboBox>(&w, "ComboBox134")->currentText(), QString("PS4_L2"));
    QCOMPARE(Need<QComboBox>(&w, "BComboBox1")->count(), 22);
    QVERIFY(BindingsMatchModel(w));

    // Hidden parts of the first page.
    auto* oled = Child<Lamp>(&w, "ledOledMenu");
    // isHidden reads the lamp's own flag; isVisible would also be false for a lamp that merely
    // stands on a page not shown. The lamp is lit although hidden, so its setting is on by
    // default.
    QVERIFY(oled && oled->isHidden() && oled->lit());
    QVERIFY(Need<QLabel>(&w, "Time")->isHidden());
    QVERIFY(Need<QLabel>(&w, "Date")->isHidden());
    // The clock's labels stay empty until its first tick, a second after the
    // start: asked before any event is handled (a slow build may take that
    // second to show the test's window).
    MainWindow fresh;
    QVERIFY(Need<QLabel>(&fresh, "Time")->text().isEmpty());
    QVERIFY(Need<QLabel>(&fresh, "Date")->text().isEmpty());
}

void WindowTest::everySettingAndBindingHasItsControl() {
    MainWindow& w = *window_;
    const Settings defaults;
    for (const SettingDescriptor& d : SettingDescriptors()) {
        QWidget* page = PageWidget(w, d.page);
        // Exactly one, because the tests find controls by name: two widgets of one name on a page
        // would make such a lookup ambiguous.
        QVERIFY2(page->findChildren<QWidget*>(Q(d.name)).size() == 1, std::string(d.name).c_str());
        switch (d.kind) {
            case Kind::Switch:
                // std::get throws when the descriptor does not hold a pointer to a bool member, so
                // an entry whose kind and member disagree cannot pass.
                QCOMPARE(Need<Lamp>(page, d.name)->lit(), defaults.*std::get<bool Settings::*>(d.member));
                break;
            case Kind::Number: {
                // The limits and the step are compared as well as the value, because the box
                // enforces them on its own while the user steps; numbersOnlyStepWithinRange relies
                // on that.
                auto* box = Child<StepSpinBox>(page, d.name);
                QVERIFY(box);
                QCOMPARE(box->minimum(), d.min);
                QCOMPARE(box->maximum(), d.max);
                QCOMPARE(box->singleStep(), d.step);
                QCOMPARE(box->value(), d.defaultNumber);
                break;
            }
            case Kind::Text:
                QCOMPARE(Need<QLineEdit>(page, d.name)->text(), Q(d.defaultText));
                break;
            case Kind::Choice:
                QCOMPARE(Need<QComboBox>(page, d.name)->currentText(), Q(d.defaultText));
                break;
        }
    }
    for (const BindingDescriptor& d : BindingDescriptors()) {
        auto* box = Child<QComboBox>(PageWidget(w, d.page), d.name);
        QVERIFY(box && !box->isEditable());
        QCOMPARE(box->currentText(), Q(d.defaultEntry));
    }
    // On-by-default switches are drawn smaller than main switches.
    QVERIFY(Need<Lamp>(&w, "OnByDefault10")->width() < Need<Lamp>(&w, "ledDropShot")->width());
    QVERIFY(Need<Lamp>(&w, "cyAdvLed7")->isSmall());
    QVERIFY(!Need<Lamp>(&w, "ledRFW")->isSmall());
}

void WindowTest::everyPageFitsTheWindow() {
    MainWindow& w = *window_;
    for (int i = 0; i < kPageCount; ++i) {
        QWidget* page = Pages(w)->widget(i);
        // The layout's minimum size is what its controls need without being squeezed. The layout
        // is used without a null check, which relies on init having built each page.
        const QSize needed = page->layout()->minimumSize();
        QVERIFY2(needed.width() <= Pages(w)->width() && needed.height() <= Pages(w)->height(),
                 qPrintable(page->objectName()));
    }
}

// The pages' font reaches every input control, not only the labels.
void WindowTest::controlsShowTheWindowFont() {
    // QFontInfo describes the font actually used on this system, while QFont holds only what was
    // asked for. Comparing the resolved family and pixel size catches a control that asks for the
    // same font but ends up with another.
    const QFontInfo wanted(Pages(*window_)->font());
    int checked = 0;
    for (QWidget* control : Pages(*window_)->findChildren<QWidget*>()) {
        if (!qobject_cast<QComboBox*>(control) && !qobject_cast<QLineEdit*>(control) &&
            !qobject_cast<QAbstractSpinBox*>(control))
            continue;
        const QFontInfo shown(control->font());
        QVERIFY2(shown.family() == wanted.family() && shown.pixelSize() == wanted.pixelSize(),
                 qPrintable(control->objectName() + ": " + shown.family() + " " + QString::number(shown.pixelSize())));
        ++checked;
    }
    // Keeps the test from passing on nothing: if the search above found no inputs, the loop would
    // have checked no font at all.
    QVERIFY(checked > 100);
}

// The look is painted by the widgets: a style sheet anywhere would bring
// back its polish at start and its caches. The label colours stay.
void WindowTest::lookIsPaintedWithoutStyleSheets() {
    MainWindow& w = *window_;
    w.buildAllPages();
    QVERIFY(qApp->styleSheet().isEmpty());
    for (QWidget* child : w.findChildren<QWidget*>())
        QVERIFY2(child->styleSheet().isEmpty(), qPrintable(child->objectName()));
    auto* label = Child<QLabel>(&w, "lbledtLine1");
    QVERIFY(label);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0xe6, 0xed, 0xf9));
    int headings = 0;
    for (QLabel* heading : w.findChildren<HeadingLabel*>()) {
        QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(heading->font().bold());
        ++headings;
    }
    QVERIFY(headings > 10);
    // Inputs keep the desktop's colours, light boxes with dark text.
    auto* name = Child<QLineEdit>(&w, "edtLine1");
    QVERIFY(name);
    // Compared with the application's palette instead of a fixed colour, so the test holds
    // whatever colours the desktop sets.
    QCOMPARE(name->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

// A repaint draws only the cells that touch its part: the pixels are those
// of the whole background drawn under the same clip.
void WindowTest::backgroundRepaintsMatchTheWholePage() {
    const QSize size(kClientWidth, kClientHeight);
    // The sides of the tiles, 131 and 97, are prime, so tile edges drift across a regular grid of
    // cells instead of meeting it at the same place each time. That gives many different ways for
    // a cell to be cut by a tile.
    for (int page : {0, 7}) {
        QImage whole(size, QImage::Format_RGB32), parts(size, QImage::Format_RGB32);
        for (QImage* image : {&whole, &parts}) {
            QPainter p(image);
            for (int y = 0; y < size.height(); y += 97)
                for (int x = 0; x < size.width(); x += 131) {
                    const QRect part(x, y, 131, 97);
                    p.setClipRect(part);
                    // Both images are painted under the same clip and differ only in the area
                    // passed: the whole image for one, the tile for the other. A difference in
                    // pixels therefore means that the smaller area left out a cell that reaches
                    // into the tile.
                    DrawPageBackground(p, size, page, image == &whole ? image->rect() : part);
                }
        }
        QVERIFY2(parts == whole, qPrintable(QString("page %1").arg(page)));
    }
}

// Painting in bands of rows (each fill then stays on the painting thread)
// gives the pixels of one paint: the background and a panel over it, for a
// whole page and for a part whose rows are no multiple of a band.
void WindowTest::paintingInBandsKeepsEveryPixel() {
    const QSize size(kClientWidth, kClientHeight);
    const auto paint = [&size](QPainter& p, const QRect& area) {
        DrawPageBackground(p, size, 4, area);
        // The half-pixel edges and the translucent colours make mistakes visible: a row painted by
        // two bands would come out darker, and an edge rounded differently in one band would
        // change its pixels.
        PaintRoundedBox(p, QRectF(40.5, 130, 600, 555.5), 6, QColor(6, 12, 24, 200), QColor(110, 170, 255, 120), 1);
    };
    for (const QRect area : {QRect(QPoint(0, 0), size), QRect(17, 101, 700, 611)}) {
        QImage once(size, QImage::Format_ARGB32_Premultiplied), banded(size, QImage::Format_ARGB32_Premultiplied);
        // Both images start black because the second area leaves a margin around it. That margin
        // is compared too, so painting that strays outside the area is caught.
        once.fill(Qt::black);
        banded.fill(Qt::black);
        {
            // The inner block ends the painter before the images are compared.
            QPainter p(&once);
            p.setClipRect(area);
            paint(p, area);
        }
        {
            QPainter p(&banded);
            // No clip is set by the test here, unlike for the single paint above. PaintInBands has
            // to keep the painting inside the area itself, and each band has to receive the same
            // background and panel.
            PaintInBands(p, area, [&](const QRect& band) { paint(p, band); });
        }
        QVERIFY2(banded == once, qPrintable(QString("%1 rows from %2").arg(area.height()).arg(area.top())));
    }
}

// A picture painted at one start is read at the next, pixel for pixel.
void WindowTest::picturesAreKeptForTheNextStart() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    int painted = 0;
    // A picture read from the file has the same pixels as a painted one, so only this counter
    // tells the two apart.
    const auto paint = [&painted] {
        ++painted;
        return PaintButtonPicture(ButtonPicture::Generate, QSize(210, 78));
    };
    PictureCache first(folder.filePath("pictures"));
    const QImage drawn = first.picture("btnGenerate", 1, paint).toImage();
    QCOMPARE(painted, 1);
    // The second cache shares nothing with the first but the folder, so the picture has to be in
    // its file before `next` asks for it.
    first.writePending();
    PictureCache next(folder.filePath("pictures"));
    const QImage read = next.picture("btnGenerate", 1, paint).toImage();
    QCOMPARE(painted, 1);
    // QImage's comparison treats images of different formats as unequal, and a pixmap may come
    // back in another format than it went in. Both are brought to one format so that only the
    // pixels decide.
    QCOMPARE(read.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// A high-DPI screen's pictures are painted at its ratio, as many pixels
// more, and kept in a file of their own beside the ratio 1 ones.
void WindowTest::picturesAreKeptOnePerRatio() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    int painted = 0;
    const auto paintAt = [&painted](qreal ratio) {
        // The ratio is copied because this lambda runs after paintAt has returned. The counter
        // belongs to the test and is shared by reference among all the painters.
        return [&painted, ratio] {
            ++painted;
            return PaintButtonPicture(ButtonPicture::Generate, QSize(210, 78), ratio);
        };
    };
    PictureCache first(folder.filePath("pictures"));
    const QPixmap one = first.picture("btnGenerate", 1, paintAt(1));
    const QPixmap sharp = first.picture("btnGenerate", 1.5, paintAt(1.5));
    QCOMPARE(painted, 2);
    // 210 x 78 at ratio 1.5 is 315 x 117 pixels, while the size in layout units stays 210 x 78. A
    // button using the picture therefore keeps its size on any screen.
    QCOMPARE(sharp.size(), QSize(315, 117));
    QCOMPARE(sharp.deviceIndependentSize(), QSizeF(210, 78));
    first.writePending();
    QVERIFY(QFile::exists(folder.filePath("pictures/btnGenerate.pixels")));
    QVERIFY(QFile::exists(folder.filePath("pictures/btnGenerate@1.5x.pixels")));
    PictureCache next(folder.filePath("pictures"));
    // Read in the opposite order to the writing, so a cache that handed out whichever picture it
    // held under the name, without regard to the ratio, would fail the size and ratio checks.
    const QPixmap readSharp = next.picture("btnGenerate", 1.5, paintAt(1.5));
    const QPixmap readOne = next.picture("btnGenerate", 1, paintAt(1));
    QCOMPARE(painted, 2);
    QCOMPARE(readSharp.devicePixelRatio(), 1.5);
    QCOMPARE(readSharp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             sharp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    QCOMPARE(readOne.size(), QSize(210, 78));
    QCOMPARE(readOne.devicePixelRatio(), 1.0);
    // A ratio not yet kept is painted.
    next.picture("btnGenerate", 2, paintAt(2));
    QCOMPARE(painted, 3);
}

// On a screen of ratio 2 the background's cells are drawn in its pixels:
// their lines are finer than the picture of ratio 1 blown up, which has
// each of its pixels as a block of two by two.
void WindowTest::backgroundIsSharpAtTheScreensRatio() {
    const QSize size(400, 300);
    QImage sharp(size * 2, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter works in units of 400 x 300 on an image of 800 x 600 pixels.
    // It has to be set before the painter starts, as the painter takes its scale from the image.
    sharp.setDevicePixelRatio(2);
    {
        QPainter p(&sharp);
        DrawPageBackground(p, size, 4, QRect(QPoint(0, 0), size));
    }
    QImage one(size, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&one);
        DrawPageBackground(p, size, 4, one.rect());
    }
    // The most two pixels of one block differ by: the gradient's steps in a
    // blown-up picture, a cell's edge in a sharp one.
    const auto widestInBlock = [](const QImage& image) {
        int widest = 0;
        // Steps from block to block. The bounds look one pixel ahead, so a block is taken only
        // when all four of its pixels lie in the image.
        for (int y = 0; y + 1 < image.height(); y += 2)
            for (int x = 0; x + 1 < image.width(); x += 2) {
                const QRgb a = image.pixel(x, y);
                // The other three pixels are compared with the top left one, and the largest
                // difference in a single colour channel counts. A block of (10, 10, 10) and (10,
                // 16, 10) gives 6.
                for (const QRgb b : {image.pixel(x + 1, y), image.pixel(x, y + 1), image.pixel(x + 1, y + 1)})
                    widest = std::max({widest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
            }
        return widest;
    };
    // scaled does not smooth unless asked to, so each pixel becomes a block of equal ones. This
    // picture is the control: it shows that the measure stays low where there is no finer detail,
    // which gives the larger value of the sharp picture its meaning.
    QImage blownUp = one.scaled(size * 2);
    QVERIFY2(widestInBlock(blownUp) <= 2, qPrintable(QString::number(widestInBlock(blownUp))));
    QVERIFY2(widestInBlock(sharp) > 4, qPrintable(QString::number(widestInBlock(sharp))));
    // Bands meet without a seam at a ratio whose band is no whole number of pixels.
    for (const qreal ratio : {1.25, 1.5, 1.75}) {
        // The sizes come out whole: 500 x 375 at 1.25, 600 x 450 at 1.5 and 700 x 525 at 1.75, so
        // rounding in toSize leaves no partly covered row or column at the edge.
        QImage whole((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        QImage parts(whole.size(), QImage::Format_ARGB32_Premultiplied);
        for (QImage* image : {&whole, &parts}) {
            image->setDevicePixelRatio(ratio);
            QPainter p(image);
            if (image == &whole) DrawPageBackground(p, size, 2, QRect(QPoint(0, 0), size));
            else
                for (int y = 0; y < size.height(); y += 40) {
                    // The 300 rows make seven full bands and an eighth that starts at 280 and
                    // reaches 20 rows past the image, where nothing is drawn.
                    const QRect part(0, y, size.width(), 40);
                    p.setClipRect(part);
                    DrawPageBackground(p, size, 2, part);
                }
        }
        QVERIFY2(parts == whole, qPrintable(QString("ratio %1").arg(ratio)));
    }
}

// A cut short, foreign or oversized file is painted again and written anew;
// a folder that cannot be made costs only the painting.
void WindowTest::damagedPicturesArePaintedAgain() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pictures = folder.filePath("pictures");
    int painted = 0;
    const auto paint = [&painted] {
        ++painted;
        return PaintControllerPicture(Logo::Xbox, QSize(150, 92));
    };
    PictureCache writer(pictures);
    writer.picture("imgXboxLogo", 1, paint);
    writer.writePending();
    // Opened by name for each damaged copy below, so the file the reader finds is the one this
    // test has just written in place of the sound one.
    QFile file(QDir(pictures).filePath("imgXboxLogo.pixels"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    QByteArray oversized = whole;
    oversized[8] = char(0xff), oversized[9] = char(0xff);  // a width far past any picture
    QByteArray noise = whole;  // a sound header over damaged pixels
    // XOR with a value other than zero changes the byte whatever it was, so this copy is damaged
    // for certain while its length and header stay as they were.
    noise[whole.size() / 2] = char(noise[whole.size() / 2] ^ 0x5a);
    // Each copy has one kind of damage: cut to half, other first four bytes at the same length,
    // the oversized width, one byte too many, and one changed byte in the middle.
    for (const QByteArray& damaged : {whole.left(whole.size() / 2), QByteArray("PNG\n") + whole.mid(4), oversized,
                                      whole + "x", noise}) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();
        // Counted anew for each copy: the reader must paint once, and the cache after it not at
        // all. The second check shows that the reader replaced the damaged file with one that can
        // be read.
        const int before = painted;
        PictureCache reader(pictures);
        QCOMPARE(reader.picture("imgXboxLogo", 1, paint).size(), QSize(150, 92));
        QCOMPARE(painted, before + 1);
        reader.writePending();
        PictureCache again(pictures);
        again.picture("imgXboxLogo", 1, paint);
        QCOMPARE(painted, before + 1);
    }
    // A plain file stands where the parent folder would have to be, so the folder cannot be made.
    // Unlike taking away permissions, this also works when the tests run as root.
    QFile blocker(folder.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PictureCache nowhere(folder.filePath("file/pictures"));
    nowhere.picture("imgXboxLogo", 1, paint);
    nowhere.writePending();
    // A new cache on the same path paints again, which shows that nothing was kept; the calls
    // before it only had to return without failing.
    PictureCache stillNowhere(folder.filePath("file/pictures"));
    const int before = painted;
    stillNowhere.picture("imgXboxLogo", 1, paint);
    QCOMPARE(painted, before + 1);
}

// The cache writes only regular files in its own folder: a link stays a
// link and what it names is untouched; a pipe or device is neither read
// (nothing blocks) nor replaced. The folder follows the drawing code.
void WindowTest::picturesNeverFollowLinksOrBlock() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pictures = folder.filePath("pictures");
    QVERIFY(QDir().mkpath(pictures));
    const QString outside = folder.filePath("outside");
    QFile out(outside);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write("OUTSIDE") == 7);
    out.close();
    const auto path = [&](const char* name) { return QDir(pictures).filePath(QString(name) + ".pixels"); };
    QVERIFY(QFile::link(outside, path("link")));
    // Opening a pipe for reading normally waits until someone opens it for writing. No one does
    // here, so a cache that opened it that way would hang the test.
    QVERIFY(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600) == 0);
    // Making a device node needs root. For other users the call is not tried, the name has no file
    // yet and its picture is simply painted; the check of the device further down is then left
    // out.
    const bool device = ::geteuid() == 0 &&
                        ::mknod(QFile::encodeName(path("zero")).constData(), S_IFCHR | 0666, ::makedev(1, 5)) == 0;
    int painted = 0;
    PictureCache cache(pictures);
    for (const char* name : {"link", "fifo", "zero"})
        cache.picture(name, 1, [&painted] {
            ++painted;
            return PaintControllerPicture(Logo::Xbox, QSize(150, 92));
        });
    // One painting for each name: neither the link's target nor the pipe was taken for a kept
    // picture.
    QCOMPARE(painted, 3);
    cache.writePending();
    QVERIFY(QFileInfo(path("link")).isSymLink());
    QFile again(outside);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), QByteArray("OUTSIDE"));
    struct stat info {};
    // lstat describes the entry itself and does not follow a link, so a pipe that had been
    // replaced by a file or by a link would be noticed.
    QVERIFY(::lstat(QFile::encodeName(path("fifo")).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
    if (device) QVERIFY(::lstat(QFile::encodeName(path("zero")).constData(), &info) == 0 && S_ISCHR(info.st_mode));

    // The folder is named by a hash of the drawing code's files' hashes.
    QByteArray hashes;
    // The hashes are joined as hex text in the order of the list and hashed once more; the first
    // 12 digits end the folder's name. A change in one listed source thus leads to another folder,
    // and pictures painted by the earlier code are not read.
    for (const QString& name : QString(PADWRIGHT_DRAWING_SOURCES).split('|')) {
        QFile source(name);
        QVERIFY(source.open(QIODevice::ReadOnly));
        hashes += QCryptographicHash::hash(source.readAll(), QCryptographicHash::Sha256).toHex();
    }
    const QString drawing = QCryptographicHash::hash(hashes, QCryptographicHash::Sha256).toHex().left(12);
    QVERIFY2(PictureCache::UserFolder().endsWith("-" + drawing), qPrintable(PictureCache::UserFolder()));
}

void WindowTest::navigationFromEveryPage() {
    MainWindow& w = *window_;
    for (int from = 0; from < kPageCount; ++from) {
        for (int to = 0; to < kPageCount; ++to) {
            // Each round starts on `from` again, because the click of the round before has left
            // the window on its target. The pairs include a page's button to itself.
            w.showPage(from);
            QWidget* page = Pages(w)->currentWidget();
            QPushButton* target = nullptr;
            for (QPushButton* b : page->findChildren<QPushButton*>())
                if (b->text() == Q(PageCaption(static_cast<Page>(to)))) target = b;
            QVERIFY(target);
            QTest::mouseClick(target, Qt::LeftButton);
            QCOMPARE(Pages(w)->currentIndex(), to);
            QCOMPARE(Pages(w)->currentWidget()->objectName(), Q(PageName(static_cast<Page>(to))));
            // A page has navigation buttons of its own, so the mark is checked on the page just
            // reached. After a click to page 7 only nav7 may be marked; band buttons of another
            // role are passed over.
            for (BandButton* nav : Pages(w)->currentWidget()->findChildren<BandButton*>())
                if (nav->property("role") == "nav")
                    QCOMPARE(nav->isCurrent(), nav->objectName() == QString("nav%1").arg(to));
        }
    }
}

// A new window holds page 0 alone; a click on a page not built yet builds it at
// once, and the rest are built right after the first frame.
void WindowTest::pagesAreBuiltAfterTheFirstFrame() {
    // The window of init has all its pages built already. This one stays unshown until the later
    // part of the test, so the building that follows the first frame cannot begin before the
    // checks.
    MainWindow w;
    QStackedWidget* stack = Pages(w);
    // The stack has a widget in each place from the start; the page's object name tells a built
    // page from one that only holds the place.
    const auto built = [&](int i) { return stack->widget(i)->objectName() == Q(PageName(static_cast<Page>(i))); };
    QVERIFY(built(0));
    for (int i = 1; i < kPageCount; ++i) QVERIFY2(!built(i), qPrintable(QString::number(i)));

    QPushButton* target = nullptr;
    for (QPushButton* b : stack->widget(0)->findChildren<QPushButton*>())
        if (b->objectName() == "nav7") target = b;
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(stack->currentIndex(), 7);
    QVERIFY(built(7));
    QVERIFY(!built(6));
    const QList<QComboBox*> boxes = stack->currentWidget()->findChildren<QComboBox*>();
    QVERIFY(!boxes.isEmpty());
    // The window's bindings were set up before this page existed, so building it late must also
    // fill its lists.
    for (QComboBox* box : boxes) QVERIFY2(box->count() > 0, qPrintable(box->objectName()));

    // Back on page 0 before the window is shown: the last check can then tell that building the
    // rest in the background does not change the page the user sees.
    w.showPage(0);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto allBuilt = [&] {
        for (int i = 0; i < kPageCount; ++i)
            if (!built(i)) return false;
        return true;
    };
    QTRY_VERIFY(allBuilt());
    QCOMPARE(stack->currentIndex(), 0);
}

void WindowTest::controllerClickRefillsEveryBinding_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("fire");
    // The length of a list that also offers keys: 22 PlayStation or 25 Xbox buttons, and 42 more
    // entries once ledKey is on, which gives 64 and 67.
    QTest::addColumn<int>("keyedCount");
    QTest::newRow("xbox switch") << QStringList{"ledXbox"} << "XB1_RT" << 25;
    QTest::newRow("xbox picture") << QStringList{"imgXboxLogo"} << "XB1_RT" << 25;
    QTest::newRow("keys") << QStringList{"ledKey"} << "PS4_R2" << 64;
    QTest::newRow("keys then xbox") << QStringList{"imgKeyboardLogo", "ledXbox"} << "XB1_RT" << 67;
    QTest::newRow("xbox then back") << QStringList{"ledXbox", "imgPSLogo"} << "PS4_R2" << 22;
    // Clicking the controller that is already chosen changes nothing; it does not switch over to
    // the other one.
    QTest::newRow("ps picture while on") << QStringList{"imgPSLogo"} << "PS4_R2" << 22;
}

void WindowTest::controllerClickRefillsEveryBinding() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, fire);
    QFETCH(int, keyedCount);
    MainWindow& w = *window_;
    for (const QString& name : clicks) QVERIFY(UserClick(w, name.toStdString()));
    // The lamps are checked against the settings and must be opposite to each other, so exactly
    // one controller is shown as chosen.
    const bool xbox = w.settings().ledXbox;
    QVERIFY(LampShows(w, "ledXbox", xbox));
    QVERIFY(LampShows(w, "ledPS", !xbox));
    QVERIFY(BindingsMatchModel(w));
    QCOMPARE(Need<QComboBox>(&w, "BComboBox1")->currentText(), fire);
    QCOMPARE(Need<QComboBox>(&w, "ComboBox10")->count(), keyedCount);
    QCOMPARE(Need<QComboBox>(&w, "ComboBox134")->count(), keyedCount);
    // Buttons-only lists never offer keys.
    QCOMPARE(Need<QComboBox>(&w, "BComboBox95")->count(), xbox ? 25 : 22);
}

void WindowTest::bindingLosesSelectionOnShorterList() {
    MainWindow& w = *window_;
    QVERIFY(UserClick(w, "ledXbox"));
    // A binding keeps its place in the list when the controller changes, as PS4_R2 turning into
    // XB1_RT shows. The PlayStation list is three entries shorter and has none for this pick, so
    // the selection must end up empty and not move to a neighbouring button.
    QVERIFY(UserPick(w, "BComboBox9", "XB1_PL2"));
    QVERIFY(UserClick(w, "ledPS"));
    auto* box = Child<QComboBox>(&w, "BComboBox9");
    QCOMPARE(box->currentIndex(), -1);
    QVERIFY(box->currentText().isEmpty());
    QCOMPARE(w.settings().BComboBox9.index, kNoSelection);
    QVERIFY(BindingsMatchModel(w));
}

void WindowTest::repeaterPickShowsOnPartnerPage() {
    MainWindow& w = *window_;
    QVERIFY(UserPick(w, "ComboBox88", "PS4_CROSS"));  // shot page
    QCOMPARE(Need<QComboBox>(PageWidget(w, Page::pge1Buttons), "ComboBox35")->currentText(),
             QString("PS4_CROSS"));
    QVERIFY(UserPick(w, "ComboBox100", "PS4_SHARE"));  // buttons page
    QCOMPARE(Need<QComboBox>(PageWidget(w, Page::pge9Global), "ComboBox134")->currentText(),
             QString("PS4_SHARE"));
    QVERIFY(UserPick(w, "BComboBox77", "PS4_SQUARE"));  // edit page
    QCOMPARE(Need<QComboBox>(&w, "BComboBox22")->currentText(), QString("PS4_SQUARE"));
    // The model is asked as well as the box, so a partner that was only redrawn, with its own
    // setting left behind, does not pass.
    QCOMPARE(BindingText(w.settings(), w.settings().ComboBox35), std::string_view("PS4_CROSS"));
    QVERIFY(BindingsMatchModel(w));
}

void WindowTest::mirrorSwitchFollows() {
    MainWindow& w = *window_;
    QVERIFY(UserClick(w, "cyAdvLed52"));
    QVERIFY(LampShows(w, "cyAdvLed52", true));
    QVERIFY(LampShows(w, "ledDropshotToggle", true));
    // The pair is now switched off from the other side, which shows that the link works in both
    // directions.
    QVERIFY(UserClick(w, "ledDropshotToggle"));
    QVERIFY(LampShows(w, "ledDropshotToggle", false));
    QVERIFY(LampShows(w, "cyAdvLed52", false));
    QVERIFY(UserClick(w, "cyAdvLed1"));
    QVERIFY(LampShows(w, "cyAdvLed2", true));
    QVERIFY(w.settings().cyAdvLed1);
}

void WindowTest::exclusiveGroupKeepsOne() {
    MainWindow& w = *window_;
    QVERIFY(UserClick(w, "OnByDefault10"));
    QVERIFY(UserClick(w, "OnByDefault12"));
    QVERIFY(LampShows(w, "OnByDefault10", false));
    QVERIFY(LampShows(w, "OnByDefault12", true));
    // A click on the lit switch turns it off and lights no other, so the group allows none or one,
    // not exactly one.
    QVERIFY(UserClick(w, "OnByDefault12"));
    for (const char* name : {"OnByDefault10", "OnByDefault11", "OnByDefault12", "OnByDefault13"})
        QVERIFY(LampShows(w, name, false));
    // Build-page defaults are independent.
    QVERIFY(UserClick(w, "cyAdvLed7"));
    QVERIFY(LampShows(w, "cyAdvLed7", false));
    QVERIFY(LampShows(w, "cyAdvLed9", true));
}

void WindowTest::allAimAssistsSwitch() {
    MainWindow& w = *window_;
    const char* assists[] = {"ledPolarAssist", "ledZIBPolar", "ledPolarProgAssist",
                             "ledDynamicPolarAssist", "ledElippsePolarAssist", "ledPolarDynamicAssist",
                             "ledProgAssist", "ledVurnAssist", "ledFalloffAssist", "ledVelkoAssist",
                             "ledLegacyAssist"};
    QVERIFY(UserClick(w, "cyAdvLed5"));
    for (const char* name : assists) QVERIFY2(LampShows(w, name, true), name);
    // One assist is switched off by hand while the main switch stays lit. The next click on the
    // main switch must then set all of them to off; if it flipped each one, ledPolarAssist would
    // come back on.
    QVERIFY(UserClick(w, "ledPolarAssist"));
    QVERIFY(LampShows(w, "cyAdvLed5", true));
    QVERIFY(UserClick(w, "cyAdvLed5"));
    for (const char* name : assists) QVERIFY2(LampShows(w, name, false), name);
}

void WindowTest::numbersOnlyStepWithinRange() {
    MainWindow& w = *window_;
    w.showPage(static_cast<int>(Page::pge3Build));
    auto* sync = Child<StepSpinBox>(&w, "sedtBTSyncTime");
    QTest::keyClick(sync, Qt::Key_Up);
    QCOMPARE(sync->value(), 5000);
    QCOMPARE(w.settings().sedtBTSyncTime.value, 5000);
    // Typed digits and Backspace must change neither the box nor the setting. Only steps change a
    // number, so it stays on the grid of its step.
    QTest::keyClicks(sync, "7");
    QTest::keyClick(sync, Qt::Key_Backspace);
    QCOMPARE(sync->value(), 5000);
    QCOMPARE(w.settings().sedtBTSyncTime.value, 5000);
    // From 5000 four steps of 1000 reach the upper limit of 9000; the other four must leave it
    // there, without going past it or around to the lower end.
    for (int i = 0; i < 8; ++i) QTest::keyClick(sync, Qt::Key_Up);
    QCOMPARE(w.settings().sedtBTSyncTime.value, 9000);
    QCOMPARE(sync->value(), 9000);

    w.showPage(static_cast<int>(Page::pge9Global));
    auto* peek = Child<StepSpinBox>(&w, "sedtGhostPeekWait");
    QTest::keyClick(peek, Qt::Key_Up);
    QCOMPARE(peek->value(), 130);
    // More presses than the way down from 130 to 50 takes, so the value has to stop at the lower
    // limit.
    for (int i = 0; i < 40; ++i) QTest::keyClick(peek, Qt::Key_Down);
    QCOMPARE(w.settings().sedtGhostPeekWait.value, 50);
    QCOMPARE(peek->value(), 50);
}

void WindowTest::nameFieldsRefuse() {
    MainWindow& w = *window_;
    auto* line = Child<QLineEdit>(&w, "edtLine1");
    QCOMPARE(line->maxLength(), 17);
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QCOMPARE(w.settings().edtLine1, std::string());
    // Only the quote is dropped from what is typed; the letters around it are kept.
    QTest::keyClicks(line, "Ab\"cd");
    QCOMPARE(line->text(), QString("Abcd"));
    QCOMPARE(w.settings().edtLine1, std::string("Abcd"));
    // One character inside Latin-1 and one outside it. They are sent as key events carrying the
    // text, since no key code stands for them here.
    for (const QString& typed : {QString::fromUtf8("\xC3\xA9"), QString::fromUtf8("\xE2\x82\xAC")}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(line, &press);
    }
    QCOMPARE(line->text(), QString("Abcd"));
    // Four characters are in the field, so 13 of the 22 typed ones fit before the limit of 17: the
    // text ends at q and the rest is ignored.
    QTest::keyClicks(line, "efghijklmnopqrstuvwxyz");
    QCOMPARE(line->text(), QString("Abcdefghijklmnopq"));
    QCOMPARE(w.settings().edtLine1, std::string("Abcdefghijklmnopq"));

    auto* second = Child<QLineEdit>(&w, "edtLine2");
    second->setFocus();
    second->selectAll();
    QGuiApplication::clipboard()->setText("say \"hi\"");
    // A paste that contains a quote is refused whole and the selected text stays, whereas typing
    // the same text would lose only the quotes.
    second->paste();
    QCOMPARE(second->text(), QString("Padwright v1.0"));
    QCOMPARE(w.settings().edtLine2, std::string("Padwright v1.0"));
}

void WindowTest::saverChoiceTakesOnlyItsEntries() {
    MainWindow& w = *window_;
    auto* box = Child<QComboBox>(&w, "cboSaverType");
    QVERIFY(!box->isEditable());
    QCOMPARE(box->count(), 4);
    QVERIFY(UserPick(w, "cboSaverType", "Text Scroll"));
    QCOMPARE(w.settings().cboSaverType, std::string("Text Scroll"));
}

void WindowTest::generateDeliversScript() {
    MainWindow& w = *window_;
    // The script carries the time and date. With the clock held at kStillClock, the script
    // generated below for comparison has the same texts.
    StopClock(w);
    QVERIFY(UserClick(w, "ledDropShot"));
    QVERIFY(UserClick(w, "ledDropshotToggle"));
    QVERIFY(UserPick(w, "ComboBox88", "PS4_CROSS"));
    // Keys are offered only once this switch is on, so it has to come before the pick of a key.
    // The space at the end of the entry's text belongs to it.
    QVERIFY(UserClick(w, "ledKey"));
    QVERIFY(UserPick(w, "ComboBox28", "KEY_SPACE "));
    QGuiApplication::clipboard()->setText("before");
    QVERIFY(UserClick(w, "btnGenerate"));

    const GenerationResult expected = Generate(w.settings(), kStillClock);
    QVERIFY(expected.ok());
    const QString delivered = QString::fromUtf8(expected.delivered());
    QCOMPARE(QGuiApplication::clipboard()->text(), delivered);
    QCOMPARE(clipboardAtMessage_, delivered);  // copied before the message shows
    QCOMPARE(messages_.size(), std::size_t(1));
    QCOMPARE(messages_[0].icon, QMessageBox::Question);
    QCOMPARE(messages_[0].caption, QString("Confirm"));
    QCOMPARE(messages_[0].text, kExpectedMessage);
    QVERIFY(w.windowState() & Qt::WindowMinimized);
    QCOMPARE(w.lastScript(), expected.delivered());
}

// Once the window has settled (its pages built, Generate's box made with its
// native window), its controls are still drawn in the window's own: a child
// with a native window of its own is given the clicks by the display server
// over whatever Qt draws there, and the focus ring over the focused control
// then took that control's clicks.
void WindowTest::controlsStayInTheWindowsOwnNativeWindow() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The box is made only after the pages are built, so its appearance tells that the window has
    // settled. Checking earlier could miss a native window that comes with it.
    QTRY_COMPARE(w.findChildren<QMessageBox*>().size(), qsizetype(1));
    QVERIFY(UserClick(w, "ledLEDFlow"));
    QVERIFY(w.findChild<QWidget*>("focusRing")->isVisible());
    // The message box is a window and has a native one of its own, so windows are left out.
    // internalWinId only reports an existing native window, while winId would create the very
    // thing the test looks for.
    for (const QWidget* child : w.findChildren<QWidget*>())
        if (!child->isWindow()) QVERIFY2(!child->internalWinId(), qPrintable(child->objectName()));
}

// Without a test hook: the box Generate shows is made once the pages are
// built and is the same box at every Generate.
void WindowTest::generateReusesThePreparedBox() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(w.findChildren<QMessageBox*>().size(), qsizetype(1));
    std::vector<QMessageBox*> shown;
    for (int i = 0; i < 2; ++i) {
        // generate does not return while its box is open, so the box is handled from a timer that
        // fires inside the box's own event loop. Accepting it there lets generate go on.
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            shown.push_back(box);
            if (box) box->accept();
        });
        w.generate();
        // generate minimizes the window, so it is restored before the next round.
        w.showNormal();
    }
    QCOMPARE(shown.size(), std::size_t(2));
    QVERIFY(shown[0] && shown[0] == shown[1]);
    QCOMPARE(shown[0]->text(), kExpectedMessage);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(w.lastScript()));
}

void WindowTest::refusedGenerationCopiesNothing() {
    MainWindow& w = *window_;
    w.setGenerator([](const Settings&, const ClockTexts&) {
        GenerationResult result;
        result.missing.push_back({"BComboBox1", "Fire:", "BUTTONS"});
        result.missing.push_back({"ComboBox35", "Drop Shot:", "BUTTONS"});
        return result;
    });
    QGuiApplication::clipboard()->setText("before");
    QVERIFY(UserClick(w, "btnGenerate"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    QCOMPARE(messages_.size(), std::size_t(1));
    QCOMPARE(messages_[0].icon, QMessageBox::Warning);
    QVERIFY(messages_[0].text.contains("\"Fire:\" (BUTTONS): no button chosen"));
    QVERIFY(messages_[0].text.contains(QString::fromStdString(ControlInWords("ComboBox35") + ": no button chosen")));
    QVERIFY(!(w.windowState() & Qt::WindowMinimized));
}

void WindowTest::refusedGenerationForEmptyBinding() {
    MainWindow& w = *window_;
    QVERIFY(UserClick(w, "ledXbox"));
    QVERIFY(UserPick(w, "BComboBox1", "XB1_PL2"));
    QVERIFY(UserClick(w, "ledPS"));
    QCOMPARE(Need<QComboBox>(&w, "BComboBox1")->currentIndex(), -1);
    // The generator is asked directly first: if it accepts the empty binding, the window has
    // nothing to refuse and the test does not apply.
    if (Generate(w.settings(), {}).ok()) QSKIP("the generator does not yet write the Fire button");
    QGuiApplication::clipboard()->setText("before");
    QVERIFY(UserClick(w, "btnGenerate"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    QCOMPARE(messages_.size(), std::size_t(1));
    QCOMPARE(messages_[0].icon, QMessageBox::Warning);
    QVERIFY(messages_[0].text.contains("Fire:"));
    QVERIFY(!(w.windowState() & Qt::WindowMinimized));
}

void WindowTest::linkButtons() {
    MainWindow& w = *window_;
    struct Case {
        const char* button;
        QUrl address;
        bool minimizes;
    };
    const Case cases[] = {
        {"btnDonate", DonateAddress(), true},
        {"btnYoutube", VideoAddress(), true},
        {"btnManual", GuideFolderAddress(), true},
        {"btnManualP", LocalGuideAddress(), false},
    };
    for (const Case& c : cases) {
        opened_.clear();
        // The click of the case before may have minimized the window. Restored here, its state
        // after the click tells what this button did; otherwise btnManualP would seem to minimize
        // it.
        w.setWindowState(Qt::WindowNoState);
        QVERIFY(UserClick(w, c.button));
        QCOMPARE(opened_.size(), std::size_t(1));
        QCOMPARE(opened_[0], c.address);
        QCOMPARE(bool(w.windowState() & Qt::WindowMinimized), c.minimizes);
    }
    QVERIFY(LocalGuideAddress().isLocalFile());
    QCOMPARE(QFileInfo(LocalGuideAddress().toLocalFile()).fileName(), QString("guide.html"));
    QVERIFY(!DonateAddress().isLocalFile() && DonateAddress().isValid());
    QVERIFY(messages_.empty());
}

void WindowTest::clockTexts() {
    MainWindow& w = *window_;
    auto* timer = Child<QTimer>(&w, "Timer1");
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // The second may change during the tick, so the clock is read before and after it and either
    // text is accepted.
    const ClockTexts before = CurrentClockTexts();
    w.tickClock();
    const ClockTexts after = CurrentClockTexts();
    const QString time = Need<QLabel>(&w, "Time")->text();
    QVERIFY(time == Q(before.time) || time == Q(after.time));
    QVERIFY(!Need<QLabel>(&w, "Date")->text().isEmpty());
}

// Generate and the preview in the first second, before the clock's first
// tick, read the clock all the same.
void WindowTest::generateBeforeTheFirstTick() {
    MainWindow w;
    // An empty hook is enough to keep generate from waiting on its box.
    w.setMessageHook([](const MessageRequest&) {});
    QVERIFY(Need<QLabel>(&w, "Time")->text().isEmpty());
    const ClockTexts before = CurrentClockTexts();
    w.showPreview();
    const QString previewed = Need<PreviewWindow>(&w, "PreviewWindow")->scriptText();
    w.generate();
    const ClockTexts after = CurrentClockTexts();
    const std::string script = w.lastScript();
    // The clock may move on between the preview and generate, so a text passes with either
    // reading. Time and date must come from the same reading, in one line of the script.
    const auto stamped = [&](std::string_view text) {
        for (const ClockTexts& c : {before, after})
            if (text.find("At " + c.time + " On " + c.date + " Using") != std::string_view::npos) return true;
        return false;
    };
    QVERIFY2(stamped(script), script.substr(0, 400).c_str());
    QVERIFY(stamped(previewed.toStdString()));
}

void WindowTest::hintsOfSmallSwitches() {
    MainWindow& w = *window_;
    QVERIFY(w.hintText(Child<QWidget>(&w, "OnByDefault1")).isEmpty());
    QVERIFY(w.hintText(Child<QWidget>(&w, "ledKey")).isEmpty());
    QCOMPARE(w.hintText(Child<QWidget>(&w, "imgPSLogo")),
             QString("Select Your Controller Type Playstation Or Xbox"));
    QCOMPARE(w.hintText(Child<QWidget>(&w, "lblBComboBox77")),
             QString("This Button Is Used If Hold Time Is Enabled Below"));
    QCOMPARE(w.hintText(Child<QWidget>(&w, "lblsedtEditHoldTime")),
             QString("Switch/Edit Hold Time Match In Game Settings"));

    QWidget* small = Child<QWidget>(&w, "OnByDefault5");
    // The event is made by hand and sent to the switch, so the real pointer need not move.
    // Entering one small switch brings up the hints of the others too, as the next lines check on
    // OnByDefault1 and OnByDefault13, but not that of ledKey, which needs its own event.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(small, &enter);
    QCOMPARE(w.hintText(Child<QWidget>(&w, "OnByDefault1")), QString("On Or Off By Default"));
    QCOMPARE(w.hintText(Child<QWidget>(&w, "OnByDefault13")), QString("On By Default"));
    QVERIFY(w.hintText(Child<QWidget>(&w, "ledKey")).isEmpty());
    QApplication::sendEvent(Child<QWidget>(&w, "ledKey"), &enter);
    QCOMPARE(w.hintText(Child<QWidget>(&w, "ledKey")),
             QString("Select This Also If Keyboard Constants Are Required For Activators + Triggers "));
}

void PageShots::savePages() {
    const QString folder = qEnvironmentVariable("PADWRIGHT_PAGE_SHOTS");
    QDir().mkpath(folder);
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int i = 0; i < kPageCount; ++i) {
        w.showPage(i);
        // Lets the event loop run for a moment, so pending layout and painting are done before the
        // picture is taken.
        QTest::qWait(50);
        QVERIFY(w.grab().save(QDir(folder).filePath(QString("page%1.png").arg(i))));
    }
    auto box = MakeMessageBox(CompletionRequest(), &w);
    // Shown without running it modally, so this function goes on and can take the picture itself.
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QVERIFY(box->grab().save(QDir(folder).filePath("message.png")));
    box->hide();

    // The find field's list, with results and with none.
    w.showPage(0);
    w.startFind();
    for (const char* query : {"press", "Zorblax"}) {
        w.findBar()->setText(query);
        QTest::qWait(50);
        QVERIFY(w.grab(QRect(0, 0, 700, 300)).save(QDir(folder).filePath(QString("find-%1.png").arg(query))));
    }
}

// The helpers answer false for a control or entry that is not there, so the
// test that asserts them stops at that line; nothing is clicked or picked.
void WindowTest::helpersFailOnWhatIsMissing() {
    MainWindow& w = *window_;
    // Has to come before the call that warns. It also makes the warning required: QTest fails a
    // test whose announced message never appears.
    QTest::ignoreMessage(QtWarningMsg, "no control named noSuchControl");
    QVERIFY(!UserClick(w, "noSuchControl"));
    QTest::ignoreMessage(QtWarningMsg, "no control named noSuchList");
    QVERIFY(!UserPick(w, "noSuchList", "PS4_CROSS"));
    QTest::ignoreMessage(QtWarningMsg, "BComboBox1 has no entry NO_SUCH_BUTTON");
    QVERIFY(!UserPick(w, "BComboBox1", "NO_SUCH_BUTTON"));
    // The refused calls must leave no trace: the binding, the page on screen and the model are as
    // they were at the start.
    QCOMPARE(Need<QComboBox>(&w, "BComboBox1")->currentText(), QString("PS4_R2"));
    QCOMPARE(Pages(w)->currentIndex(), 0);
    QVERIFY(BindingsMatchModel(w));
}

}  // namespace padwright
