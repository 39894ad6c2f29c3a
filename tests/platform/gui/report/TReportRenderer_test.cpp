/*
 * Tests the renderer that turns a prepared report into page images, PDF files and printer output,
 * along with its helpers for fonts, embedded pictures and Delphi colours. Each test builds a
 * report from a fixture file or from a small inline page made by ReportOf, and calls PrepareReport
 * before any rendering, export or printing. Positions are checked by sampling pixels of a page
 * drawn at 254 dpi. At that resolution a millimetre is ten pixels, so a template position becomes
 * a pixel as its millimetres plus the margin, times ten. PDF output is checked by counting page
 * objects and reading the MediaBox in the file's text.
 */
#include "platform/gui/report/TReportRenderer.h"

#include "platform/gui/report/TfrxReport.h"
#include "support/TMemoryReportSource.h"
#include "support/TestFiles.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QFontDatabase>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// At 254 dpi an inch of 25.4 mm holds 254 pixels, so a 100 x 50 mm page renders as 1000 x 500
// pixels.
constexpr double Dpi = 254; // ten pixels per millimetre

// Wraps the page attributes and band XML in a one-page TfrxReport template and loads it. A failed
// load is recorded as a non-fatal failure showing LoadError, and the report is still returned to
// the caller.
std::unique_ptr<TfrxReport> ReportOf(const std::string& pageAttributes, const std::string& bands)
{
    auto report = std::make_unique<TfrxReport>();
    const std::string xml = "<TfrxReport><TfrxReportPage Name=\"Page1\" " + pageAttributes + ">" + bands +
                            "</TfrxReportPage></TfrxReport>";
    EXPECT_TRUE(report->LoadFromBytes(QByteArray::fromStdString(xml))) << report->LoadError();
    return report;
}

int PdfPageCount(const std::string& pdf)
{
    // The negative lookahead skips page-tree nodes, whose type is /Pages, so only the leaf page
    // objects are counted.
    static const QRegularExpression page("/Type\\s*/Page(?!s)");
    // Latin-1 maps each byte to one character, so binary streams inside the PDF cannot stop the
    // scan.
    return static_cast<int>(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size())).count(page));
}

// Count of pixels darker than mid-grey inside the rectangle (pixels).
int DarkPixels(const QImage& image, const QRect& r)
{
    // Both edges are inclusive, because QRect's right() and bottom() are the last pixels inside
    // it; a 180 x 60 rectangle scans 10800 pixels.
    int dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

// Writes the image in the named format to an in-memory buffer and returns those bytes, so tests
// can decode them again without a file.
QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

TEST(TReportRenderer, DrawsShapesFramesAndTextWhereTheTemplatePutsThem)
{
    // Margins 10 mm; band at the top; a black rectangle 10..30 mm from the margin, a framed memo below.
    auto report =
        ReportOf("PaperWidth=\"100\" PaperHeight=\"50\" LeftMargin=\"10\" TopMargin=\"10\" "
                 "RightMargin=\"10\" BottomMargin=\"10\"",
                 "<TfrxReportTitle Name=\"T\" Height=\"100\" Top=\"0\">"
                 "<TfrxShapeView Name=\"S\" Left=\"37.7953\" Top=\"0\" Width=\"75.5906\" Height=\"37.7953\" "
                 "Color=\"0\"/>"
                 "<TfrxMemoView Name=\"M\" Left=\"188.9765\" Top=\"0\" Width=\"75.5906\" Height=\"37.7953\" "
                 "Frame.Typ=\"15\" Frame.Width=\"2\" Font.Height=\"-16\" Font.Name=\"Arial\" "
                 "Text=\"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\" WordWrap=\"False\"/>"
                 "</TfrxReportTitle>");
    report->PrepareReport();
    ASSERT_EQ(report->PreparedPageCount(), 1);
    const QImage image = report->RenderPage(0, Dpi);
    ASSERT_EQ(image.size(), QSize(1000, 500));

    // The rectangle covers 20..40 mm across and 10..20 mm down.
    EXPECT_EQ(qGray(image.pixel(300, 150)), 0);
    // 190 and 410 lie just outside its left and right edges, and 210 lies just below it.
    EXPECT_EQ(qGray(image.pixel(190, 150)), 255);
    EXPECT_EQ(qGray(image.pixel(410, 150)), 255);
    EXPECT_EQ(qGray(image.pixel(300, 210)), 255);
    // The memo (60..80 mm) has its frame on all four sides and its text drawn inside only.
    EXPECT_LT(qGray(image.pixel(600, 150)), 128);
    EXPECT_LT(qGray(image.pixel(800, 150)), 128);
    EXPECT_LT(qGray(image.pixel(700, 100)), 128);
    EXPECT_LT(qGray(image.pixel(700, 200)), 128);
    // Inside the frame, the row of W's must leave well over 200 dark pixels.
    EXPECT_GT(DarkPixels(image, QRect(610, 110, 180, 60)), 200);
    EXPECT_EQ(DarkPixels(image, QRect(806, 100, 150, 100)), 0); // the long text is clipped at the frame

    // Saved as PNG, the page reads back at the same size and resolution.
    QImage back;
    ASSERT_TRUE(back.loadFromData(Encoded(image, "PNG"), "PNG"));
    EXPECT_EQ(back.size(), image.size());
    // dotsPerMeter times 0.0254 gives dots per inch, which must come back as 254 within one.
    EXPECT_NEAR(back.dotsPerMeterX() * 0.0254, Dpi, 1);
}

TEST(TReportRenderer, ExportsEveryPageToPdfOnItsPaper)
{
    TTempFolder folder;
    TfrxReport report;
    ASSERT_TRUE(report.LoadFromFile(TestData("report/title-header-master-footer-summary.fr3")));
    // Sixty rows of Czech text and amounts feed the fixture's data set, and the test expects them
    // to span three pages.
    auto data = std::make_shared<TMemoryReportSource>(std::vector<std::string>{"Jmeno", "Castka", "Firma"});
    for (int i = 0; i < 60; ++i)
        data->AddRow({Variant("Řádek " + std::to_string(i)), Variant(i * 1.5), Variant("Firma")});
    report.AddDataSet("Report", data);
    report.PrepareReport();
    std::string error;
    ASSERT_TRUE(report.ExportToPdf(folder.File("out.pdf"), error)) << error;
    const std::string pdf = ReadFile(folder.File("out.pdf"));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPageCount(pdf), 3);
    EXPECT_NE(pdf.find("/MediaBox [0 0 595"), std::string::npos); // A4 portrait in points
    // Only the permission bits, masked with 0777, are compared with 0600.
    struct stat st
    {
    };
    ASSERT_EQ(::stat(folder.File("out.pdf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a new PDF of a form is readable by its owner only";

    // A 297 x 210 mm landscape page must give a MediaBox 842 points wide, which is the long side
    // of A4.
    auto landscape =
        ReportOf("PaperWidth=\"297\" PaperHeight=\"210\" Orientation=\"poLandscape\"",
                 "<TfrxReportTitle Name=\"T\" Height=\"20\"><TfrxMemoView Name=\"M\" Text=\"x\"/>"
                 "</TfrxReportTitle>");
    landscape->PrepareReport();
    ASSERT_TRUE(landscape->ExportToPdf(folder.File("wide.pdf"), error)) << error;
    const std::string wide = ReadFile(folder.File("wide.pdf"));
    // On a failure, the message shows the 40 characters starting at the MediaBox.
    EXPECT_NE(wide.find("/MediaBox [0 0 842"), std::string::npos) << wide.substr(wide.find("/MediaBox"), 40);

    // Export into a folder that does not exist must fail, and the error must carry the system's
    // Czech reason that the file or folder does not exist.
    EXPECT_FALSE(report.ExportToPdf(folder.File("no/such/folder/out.pdf"), error));
    EXPECT_NE(error.find("nelze zapsat: Soubor nebo složka neexistuje"), std::string::npos) << error;
}

TEST(TReportRenderer, PrintsThePrinterPageRange)
{
    TTempFolder folder;
    // The page takes its default size. Six rows of a 500-unit band must make three pages, as
    // asserted below, so two rows fit on each page.
    auto report = ReportOf("", "<TfrxMasterData Name=\"D\" Height=\"500\" Top=\"10\" RowCount=\"6\">"
                               "<TfrxMemoView Name=\"M\" Text=\"[Page#]\"/></TfrxMasterData>");
    report->PrepareReport();
    ASSERT_EQ(report->PreparedPageCount(), 3);
    struct Case
    {
        int from, to, pages;
    };
    // A from of 0 leaves the printer on its whole range, so all three pages print. The range 2..3
    // prints two pages, and 3..9 is cut at the last page and prints one.
    const Case cases[] = {{0, 0, 3}, {2, 3, 2}, {3, 9, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // PDF output lets Print be checked without a physical printer, by counting the pages in
        // the file it writes.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Each case writes its own file, named by its first page.
        const QString path = QString::fromStdString(folder.File("print" + std::to_string(c.from) + ".pdf"));
        printer.setOutputFileName(path);
        if (c.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.from, c.to);
        }
        report->Print(printer);
        EXPECT_EQ(PdfPageCount(ReadFile(path.toStdString())), c.pages);
    }
}

TEST(TReportRenderer, FallsBackToMetricCompatibleFonts)
{
    const QStringList families = QFontDatabase::families();
    // The test is skipped, not failed, where the Liberation fonts are absent, since most of the
    // expected fallbacks are Liberation families.
    if (!families.contains("Liberation Sans") || !families.contains("Liberation Serif"))
        GTEST_SKIP() << "fonts-liberation2 is not installed";
    struct Case
    {
        const char* name;
        const char* expected;
    };
    // Windows names, a CE variant among them, map to their metric-compatible Liberation family. An
    // unknown name falls back to Liberation Sans, and DejaVu Sans is expected to keep its own
    // name.
    const Case cases[] = {{"Arial", "Liberation Sans"},
                          {"Arial CE", "Liberation Sans"},
                          {"Times New Roman", "Liberation Serif"},
                          {"Courier New", "Liberation Mono"},
                          {"Neznámé písmo", "Liberation Sans"},
                          {"DejaVu Sans", "DejaVu Sans"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        if (families.contains(name))
            continue; // the machine has the real font
        EXPECT_EQ(ResolveFontFamily(name), c.expected);
    }
    TFontDef font;
    font.Name = "Arial";
    // Height is checked as a pixel size, not a point size, and Bold must carry through.
    font.Height = 16;
    font.Bold = true;
    const QFont made = MakeReportFont(font);
    EXPECT_EQ(made.pixelSize(), 16);
    EXPECT_TRUE(made.bold());
}

TEST(TReportRenderer, ReadsEmbeddedPicturesWhateverTheirFormat)
{
    // This is a 40 x 20 solid red picture. After each decoding its centre pixel must stay clearly
    // red, with room left for JPEG's lossy colours.
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    struct Case
    {
        const char* format;
        QByteArray prefix;
    };
    // A class-name prefix, and for BMP and JPEG a length, stand before the picture's own bytes.
    const Case cases[] = {{"PNG", QByteArray("\x09TPngImage")},
                          {"BMP", QByteArray("\x07TBitmap\x36\x0A\x00\x00", 12)},
                          {"JPEG", QByteArray("\x0BTJPEGImage\x10\x02\x00\x00", 16)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The prefix and the encoded picture are joined and written as upper-case hex, which is
        // the form ReadPictureData is given here.
        const QString hex = QString::fromLatin1((c.prefix + Encoded(red, c.format)).toHex().toUpper());
        const QImage image = ReadPictureData(hex);
        ASSERT_EQ(image.size(), QSize(40, 20));
        EXPECT_GT(qRed(image.pixel(20, 10)), 200);
        EXPECT_LT(qGreen(image.pixel(20, 10)), 60);
    }
    // Bytes that match no known prefix yield a null image rather than a failure.
    EXPECT_TRUE(ReadPictureData("00FF").isNull());
    // What WritePictureData produces must read back at the picture's own size.
    EXPECT_EQ(ReadPictureData(WritePictureData(red)).size(), QSize(40, 20));

    // Left and top margins are zero. 75.5906 by 37.7953 units is 20 by 10 mm, so the picture fills
    // pixels 0..200 across and 0..100 down, and KeepAspectRatio False stretches it to that box.
    auto report =
        ReportOf("PaperWidth=\"50\" PaperHeight=\"50\" LeftMargin=\"0\" TopMargin=\"0\"",
                 "<TfrxReportTitle Name=\"T\" Height=\"100\"><TfrxPictureView Name=\"P\" Left=\"0\" "
                 "Top=\"0\" Width=\"75.5906\" Height=\"37.7953\" KeepAspectRatio=\"False\" "
                 "Picture.PropData=\"" +
                     WritePictureData(red).toStdString() + "\"/></TfrxReportTitle>");
    report->PrepareReport();
    const QImage page = report->RenderPage(0, Dpi);
    EXPECT_GT(qRed(page.pixel(150, 50)), 200);
    EXPECT_LT(qGreen(page.pixel(150, 50)), 60);
    // 250 lies 5 mm past the picture's right edge, on white paper.
    EXPECT_EQ(qGray(page.pixel(250, 50)), 255);
}

TEST(TReportRenderer, ReadsDelphiColours)
{
    struct Case
    {
        const char* text;
        QColor expected;
    };
    // Decimal values put red in the low byte, so 255 is red and 16711680 is blue. A $ prefix marks
    // hex, names such as clWhite and clBtnFace are looked up, and the negative value is expected
    // to give white.
    const Case cases[] = {{"255", QColor(255, 0, 0)},           {"16711680", QColor(0, 0, 255)},
                          {"clWhite", QColor(255, 255, 255)},   {"$0000FF00", QColor(0, 255, 0)},
                          {"-16777211", QColor(255, 255, 255)}, {"clBtnFace", QColor(0xF0, 0xF0, 0xF0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto color = ReadReportColor(c.text);
        ASSERT_TRUE(color.has_value());
        EXPECT_EQ(*color, c.expected);
    }
    // These two texts must yield no colour at all, not black.
    EXPECT_FALSE(ReadReportColor("536870911").has_value());
    EXPECT_FALSE(ReadReportColor("clNone").has_value());
    // Writing goes the other way: RGB 1, 2, 3 becomes 1 + 2*256 + 3*65536 = 197121.
    EXPECT_EQ(WriteReportColor(QColor(1, 2, 3)), QString::number(1 + 2 * 256 + 3 * 65536));
}

TEST(TReportRenderer, TurnsTextAndClipsItOnlyWhereItOverflows)
{
    // Margins 10 mm; a memo 10 x 40 mm turned by a quarter, a fitting one and an overflowing one.
    auto report = ReportOf(
        "PaperWidth=\"100\" PaperHeight=\"60\" LeftMargin=\"10\" TopMargin=\"10\" "
        "RightMargin=\"10\" BottomMargin=\"10\"",
        "<TfrxReportTitle Name=\"T\" Top=\"0\" Height=\"160\">"
        "<TfrxMemoView Name=\"Bok\" Left=\"0\" Top=\"0\" Width=\"37.8\" Height=\"151.2\" "
        "Rotation=\"90\" Font.Height=\"-24\" Text=\"MMMMMMM\"/>"
        "<TfrxMemoView Name=\"Vejde\" Left=\"80\" Top=\"0\" Width=\"200\" Height=\"20\" Text=\"ok\"/>"
        "<TfrxMemoView Name=\"Dlouhy\" Left=\"80\" Top=\"40\" Width=\"30\" Height=\"20\" "
        "WordWrap=\"False\" Text=\"dlouhý text za okraj\"/></TfrxReportTitle>");
    report->PrepareReport();
    // The indexes below take the prepared items in template order: Bok, Vejde, Dlouhy. Only the
    // memo whose text overflows its box is marked to clip.
    const auto& items = report->PreparedReport().Pages[0].Items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[1].Clip);
    EXPECT_TRUE(items[2].Clip);

    const QImage image = report->RenderPage(0, Dpi);
    // The turned text runs down the 40 mm of its box: ink taller than wide.
    int top = image.height(), bottom = -1, left = image.width(), right = -1;
    for (int y = 100; y < 500; ++y)
        for (int x = 100; x < 200; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // At least one dark pixel must be found, or the size comparison below would mean nothing.
    ASSERT_GE(bottom, 0);
    // Upright, seven M's would run across the box; turned by 90 degrees they must run down it, at
    // least twice as tall as wide.
    EXPECT_GT(bottom - top, 2 * (right - left));
    // The overflowing text stops at its box (80 + 30 units from the margin: 39.1 mm).
    EXPECT_EQ(DarkPixels(image, QRect(395, 200, 200, 60)), 0);
}
