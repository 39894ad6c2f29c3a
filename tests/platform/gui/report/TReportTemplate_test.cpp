/*
 * Tests TReportTemplate, the XML tree that holds a report template as elements and attributes,
 * through its load, save and edit methods and the number helpers beside it. Loading must keep
 * unknown content through a save. It must also refuse damaged, oversized or too deep input, and
 * text XML cannot carry, with a Czech message naming the line, and leave the template empty after
 * the refusal. Saving must give bytes that load back and then save to the same bytes. It must
 * refuse text XML cannot carry without touching the file already on disk. Inputs come from
 * fixtures, inline XML and the fuzz corpus.
 */
#include "platform/gui/report/TReportTemplate.h"

#include "platform/core/types/Exception.h"
#include "platform/gui/report/TfrxReport.h"
#include "support/TestFiles.h"
#include "support/qt/CanonicalXmlText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Reads a fixture from the report test-data folder as raw bytes, so any encoding the file declares
// is left to the loader to handle.
QByteArray Fixture(const char* name)
{
    return QByteArray::fromStdString(ReadFile(TestData(std::string("report/") + name)));
}

} // namespace

TEST(TReportTemplate, KeepsUnknownElementsAndAttributesThroughReadAndWrite)
{
    // The fixture holds elements and attributes beyond those the code works with. The written text
    // must match the original once both are brought to canonical form.
    const QByteArray original = Fixture("unknown-elements.fr3");
    TReportTemplate t;
    QString error;
    ASSERT_TRUE(t.LoadFromBytes(original, error)) << error.toStdString();
    const QByteArray written = t.SaveToBytes();
    EXPECT_EQ(CanonicalXmlText(written), CanonicalXmlText(original));

    // The written file reads back to the same tree, newlines and quotes in attributes included.
    TReportTemplate again;
    ASSERT_TRUE(again.LoadFromBytes(written, error));
    const TReportElement* memo = again.Root().FindByName("Memo1");
    ASSERT_NE(memo, nullptr);
    // Text must survive with CR LF, an ampersand and double quotes, all of which the writer has to
    // escape inside an attribute.
    EXPECT_EQ(memo->Attribute("Text"), QString::fromUtf8("Řádek 1\r\nŘádek 2 & \"uvozovky\""));
    EXPECT_EQ(memo->Attribute("Highlight.Condition"), "Value < 0");
    EXPECT_NE(again.Root().FindByName("BarCode1"), nullptr);
    // The writer must declare UTF-8 in the XML prolog.
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
}

TEST(TReportTemplate, ReportsDamagedTemplatesAndStaysEmpty)
{
    struct Case
    {
        const char* file;
        const char* errorPart;
    };
    const Case cases[] = {
        {"not-xml.fr3", "není platné XML"},
        {"wrong-root.fr3", "TfrxDialogForm"},
        {"truncated.fr3", "není platné XML"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TReportTemplate t;
        QString error;
        // A valid template is loaded first, so the failed load that follows must clear it, leaving
        // no pages and a bare TfrxReport root.
        ASSERT_TRUE(t.LoadFromBytes(Fixture("title-header-master-footer-summary.fr3"), error));
        EXPECT_FALSE(t.LoadFromBytes(Fixture(c.file), error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << error.toStdString();
        EXPECT_TRUE(t.Pages().empty());
        EXPECT_EQ(t.Root().Name(), "TfrxReport");
    }
}

// Every fault as a Czech sentence with its line and column, whatever translation of Qt the program loaded.
TEST(TReportTemplate, NamesAnXmlFaultInCzechWithItsLineAndColumn)
{
    struct Case
    {
        QByteArray xml;
        const char* error;
    };
    const Case cases[] = {
        {"<TfrxReport>\n<TfrxReportPage Name=\"P\">\n</TfrxReport>",
         "(řádek 3, sloupec 13): koncová značka neodpovídá počáteční značce prvku"},
        {"<TfrxReport>\n<TfrxReportPage Name=\"P\" Name=\"Q\"/></TfrxReport>",
         "(řádek 2, sloupec 35): atribut „Name“ je v prvku uveden dvakrát"},
        {"<TfrxReport><TfrxMemoView Text=a/></TfrxReport>",
         "(řádek 1, sloupec 32): očekává se „'“ nebo „\"“, ale je tu písmeno"},
        {"<TfrxReport><1/></TfrxReport>", "(řádek 1, sloupec 14): nečekaný znak číslice"},
        {"<1/>", "(řádek 1, sloupec 2): očekává se „?“, „!“ nebo písmeno, ale je tu číslice"},
        {"<TfrxReport>&nbsp;</TfrxReport>", "(řádek 1, sloupec 18): entita „nbsp“ není deklarována"},
        {"<TfrxReport>&#1;</TfrxReport>", "(řádek 1, sloupec 16): odkaz na znak, který XML nepřipouští"},
        {"<TfrxReport>\n<TfrxReportPage Name=\"P\">",
         "(řádek 2, sloupec 25): šablona končí uprostřed, chybí její konec"},
        {"<TfrxReport/>\n<TfrxReport/>", "(řádek 2, sloupec 13): za koncem šablony následuje další obsah"},
        {"<?xml version=\"1.0\" encoding=\"EBCDIC-X\"?><TfrxReport/>",
         "(řádek 1, sloupec 41): kódování „EBCDIC-X“ není podporováno"},
        {"<TfrxReport>\xC3</TfrxReport>", "(řádek 1, sloupec 2): text není v kódování, které soubor uvádí"},
        {"<TfrxReport>]]></TfrxReport>", "(řádek 1, sloupec 15): text obsahuje nedovolené „]]>“"},
    };
    // Both runs expect identical text, so the wording must come from the loader itself and not
    // from whichever Qt translation is installed.
    const auto run = [&cases] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.error);
            TReportTemplate t;
            QString error;
            EXPECT_FALSE(t.LoadFromBytes(c.xml, error));
            // Every message is the same Czech prefix, followed by the line and column and then the
            // reason.
            EXPECT_EQ(error.toStdString(), "Šablona reportu není platné XML " + std::string(c.error));
        }
    };
    run();
    QTranslator qt;
    // Without qtbase_cs.qm the translated run cannot happen, so the test is skipped after the
    // first run.
    if (!qt.load(QLocale(QLocale::Czech), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        GTEST_SKIP() << "qtbase_cs.qm is missing: scripts/install-deps installs qt6-translations-l10n";
    QCoreApplication::installTranslator(&qt);
    run();
    // The translator is removed so that later tests in the process do not run under it.
    QCoreApplication::removeTranslator(&qt);
}

// Text that XML cannot carry (half of a surrogate pair, as a UTF-16 or UTF-7 file can hold it) is refused as
// the template is read, naming its line: a template that loads always saves into one that loads.
TEST(TReportTemplate, RefusesTextXmlCannotCarryNamingItsLine)
{
    // Builds a UTF-16 file: the FF FE byte-order mark, then the string's 16-bit units copied from
    // memory.
    const auto utf16 = [](const QString& text) {
        QByteArray bytes("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return bytes;
    };
    const QString high(QChar(0xD800)), low(QChar(0xDC00));
    const QString page = "<TfrxReport>\n<TfrxReportPage Name=\"P\">\n";
    const QString end = "</TfrxReportPage>\n</TfrxReport>";
    struct Case
    {
        const char* name;
        QByteArray xml;
        const char* error; // empty: it loads
    };
    const Case cases[] = {
        {"UTF-16, the first half of a pair alone in text",
         utf16(page + "<Poznamka>a\nb" + high + "c\nd</Poznamka>\n" + end),
         "Šablona reportu má na řádku 4 znak U+D800, který XML nepřipouští; soubor je poškozený nebo v jiném "
         "kódování, než uvádí"},
        {"UTF-16, the second half alone", utf16(page + "<Poznamka>" + low + "</Poznamka>\n" + end),
         "Šablona reportu má na řádku 3 znak U+DC00, který XML nepřipouští; soubor je poškozený nebo v jiném "
         "kódování, než uvádí"},
        {"UTF-16, the halves the wrong way round",
         utf16(page + "<Poznamka>" + low + high + "</Poznamka>\n" + end),
         "Šablona reportu má na řádku 3 znak U+DC00, který XML nepřipouští; soubor je poškozený nebo v jiném "
         "kódování, než uvádí"},
        {"UTF-16, a half in an attribute",
         utf16(page + "<TfrxMemoView Name=\"M\" Text=\"x" + high + "\"/>\n" + end),
         "Šablona reportu má na řádku 3 znak U+D800, který XML nepřipouští; soubor je poškozený nebo v jiném "
         "kódování, než uvádí"},
        {"UTF-16, a half in an element's name", utf16(page + "<Pozn" + high + "amka/>\n" + end),
         "Šablona reportu má na řádku 3 znak U+D800, který XML nepřipouští; soubor je poškozený nebo v jiném "
         "kódování, než uvádí"},
        {"UTF-16, a half in a comment", utf16(page + "<!-- " + high + " -->\n" + end),
         "Šablona reportu má na řádku 3 znak U+D800, který XML nepřipouští; soubor je poškozený nebo v jiném "
         "kódování, než uvádí"},
        {"UTF-7, a half written as +2AA-",
         "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n<TfrxReport>\n<TfrxReportPage Name=\"P\">\n"
         "<TfrxMemoView Name=\"M\" Text=\"+2AA-\"/></TfrxReportPage></TfrxReport>",
         "Šablona reportu má na řádku 4 znak U+D800, který XML nepřipouští; soubor je poškozený nebo v jiném "
         "kódování, než uvádí"},
        {"UTF-16, a whole pair",
         utf16(page + "<TfrxMemoView Name=\"M\" Text=\"" + QString::fromUtf8("😀") + "\"/>\n" + end), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TReportTemplate t;
        QString error;
        const bool loaded = t.LoadFromBytes(c.xml, error);
        // In the loading case this also checks that the load left no error text.
        EXPECT_EQ(error.toStdString(), c.error);
        if (!loaded) {
            EXPECT_TRUE(t.Pages().empty());
            continue;
        }
        const QByteArray saved = t.SaveToBytes();
        TReportTemplate again;
        ASSERT_TRUE(again.LoadFromBytes(saved, error)) << error.toStdString();
        EXPECT_EQ(again.Root().FindByName("M")->Attribute("Text"), QString::fromUtf8("😀"));
        // The second save must equal the first, so the round trip is stable.
        EXPECT_EQ(again.SaveToBytes(), saved);
    }
}

// A text XML cannot carry can still be put in by an edit; its save is refused, naming the object, and the
// file keeps the template it held.
TEST(TReportTemplate, ASaveTheWriterRefusesKeepsTheOldFile)
{
    TTempFolder folder;
    const QString path = QString::fromStdString(folder.File("Seznam.fr3"));
    // The file first holds a valid template with Memo1, and its bytes are kept to compare after
    // each refused save.
    TReportTemplate original = TReportTemplate::NewWithA4Page();
    TReportElement* memo = original.Pages()[0]->AddChild("TfrxMemoView");
    memo->SetAttribute("Name", "Memo1");
    memo->SetAttribute("Text", "Dobrý den");
    original.SaveToFile(path);
    const std::string before = ReadFile(path.toStdString());
    struct Case
    {
        const char* name;
        std::function<void(TReportElement&)> edit;
        const char* reason;
    };
    const Case cases[] = {
        {"a half of a pair in an attribute",
         [](TReportElement& m) { m.SetAttribute("Text", "Dobrý " + QString(QChar(0xD800)) + "den"); },
         "objekt Memo1 má v atributu Text znak U+D800, který XML nepřipouští; opravte jej"},
        {"a control character in the text", [](TReportElement& m) { m.SetText(QStringLiteral("a\x01")); },
         "objekt Memo1 má v textu znak U+0001, který XML nepřipouští; opravte jej"},
        {"U+FFFF in an attribute", [](TReportElement& m) { m.SetAttribute("Hint", QString(QChar(0xFFFF))); },
         "objekt Memo1 má v atributu Hint znak U+FFFF, který XML nepřipouští; opravte jej"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits its own template made from original, and then puts a character XML
        // cannot carry into Memo1.
        TReportTemplate edited = original;
        c.edit(*edited.Root().FindByName("Memo1"));
        try {
            // The in-memory save must throw. The message names the object, whether the fault is in
            // an attribute or the text, and the code point.
            edited.SaveToBytes();
            ADD_FAILURE() << "saved to bytes";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), "Šablonu reportu nelze uložit: " + std::string(c.reason));
        }
        try {
            // Saving to the file must throw as well, adding the path and a note that the file was
            // left as it was.
            edited.SaveToFile(path);
            ADD_FAILURE() << "saved to the file";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), "Šablonu reportu " + path.toStdString() +
                                                 " nelze uložit: " + c.reason + "; soubor zůstal, jak byl");
        }
        EXPECT_EQ(ReadFile(path.toStdString()), before);
        // The folder held only Seznam.fr3 before, so a count of one means no temporary file
        // remains.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                std::filesystem::directory_iterator()),
                  1)
            << "no file is left beside it";
    }
}

TEST(TReportTemplate, ATemplateNameHoldingAFifoOrADeviceIsNamedNotWaitedOn)
{
    TTempFolder folder;
    const std::string roura = folder.File("roura.fr3");
    // Opening a FIFO for reading blocks until a writer appears, and /dev/zero never ends, so both
    // must be refused by their kind before any reading starts.
    ASSERT_EQ(::mkfifo(roura.c_str(), 0600), 0);
    const std::string nuly = folder.File("nuly.fr3");
    ASSERT_EQ(::symlink("/dev/zero", nuly.c_str()), 0);
    for (const std::string& path : {roura, nuly}) {
        SCOPED_TRACE(path);
        TReportTemplate t;
        QString error;
        EXPECT_FALSE(t.LoadFromFile(QString::fromStdString(path), error));
        EXPECT_EQ(error.toStdString(), "Soubor " + path + " nelze přečíst: není to obyčejný soubor");
        EXPECT_TRUE(t.Pages().empty());
    }
    QString error;
    TReportTemplate t;
    // A missing file gets a different message, saying it cannot be opened, with the system's Czech
    // reason.
    EXPECT_FALSE(t.LoadFromFile(QString::fromStdString(folder.File("chybi.fr3")), error));
    EXPECT_EQ(error.toStdString(), "Šablonu reportu " + folder.File("chybi.fr3") +
                                       " nelze otevřít: Soubor nebo složka neexistuje");
}

TEST(TReportTemplate, ReadsNoExternalEntities)
{
    TTempFolder folder;
    WriteFile(folder.File("secret.txt"), "TAJNE");
    // The DTD declares an external entity that points at a local file, and the page body refers to
    // it.
    const std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE TfrxReport [<!ENTITY x SYSTEM \"file://" +
                            folder.File("secret.txt") +
                            "\">]>\n<TfrxReport><TfrxReportPage Name=\"P\"><TfrxReportTitle Name=\"T\" "
                            "Height=\"20\"><TfrxMemoView Name=\"M\" Text=\"a\"/></TfrxReportTitle>&x;"
                            "</TfrxReportPage></TfrxReport>";
    TReportTemplate t;
    QString error;
    // The load result is not checked. Whether the template is refused or loads without the entity,
    // the file's content must not appear in what is saved.
    t.LoadFromBytes(QByteArray::fromStdString(xml), error);
    EXPECT_FALSE(t.SaveToBytes().contains("TAJNE"));
}

TEST(TReportTemplate, NewTemplateHasOneA4PageAndUniqueNamesCountOn)
{
    TReportTemplate t = TReportTemplate::NewWithA4Page();
    ASSERT_EQ(t.Pages().size(), 1u);
    // A4 is 210 x 297 in millimetres.
    EXPECT_EQ(t.Pages()[0]->Number("PaperWidth", 0), 210);
    EXPECT_EQ(t.Pages()[0]->Number("PaperHeight", 0), 297);
    // With one page in the tree the next Page name is Page2. Adding Memo1 then moves the Memo
    // count on to Memo2.
    EXPECT_EQ(t.UniqueName("Page"), "Page2");
    t.Pages()[0]->AddChild("TfrxMemoView")->SetAttribute("Name", "Memo1");
    EXPECT_EQ(t.UniqueName("Memo"), "Memo2");
}

TEST(TReportTemplate, SavesToFileAndReadsBack)
{
    TTempFolder folder;
    TReportTemplate t = TReportTemplate::NewWithA4Page();
    // 12.5 must be written as the text 12.5 and read back as that same text.
    t.Pages()[0]->SetNumber("LeftMargin", 12.5);
    t.SaveToFile(QString::fromStdString(folder.File("a.fr3")));
    TReportTemplate back;
    QString error;
    ASSERT_TRUE(back.LoadFromFile(QString::fromStdString(folder.File("a.fr3")), error));
    EXPECT_EQ(back.Pages()[0]->Attribute("LeftMargin"), "12.5");
    // Saving into a missing folder reports by throwing, whereas loading reports through its return
    // value and error text.
    EXPECT_THROW(t.SaveToFile(QString::fromStdString(folder.File("missing/a.fr3"))), Exception);
}

TEST(TReportTemplate, KeepsCarriageReturnsInTextThroughSaveAndLoad)
{
    // The cases are a CR between letters, a CR alone, CR LF with a trailing CR, and an indented
    // line. XML readers turn a raw CR into LF, so each CR has to survive the save in a form the
    // reader keeps.
    const char* const texts[] = {"a\rb", "\r", "a\r\nb\r", "  odsazeno\r"};
    for (const char* text : texts) {
        // The trace label is percent-encoded so that the CRs show in a failure.
        SCOPED_TRACE(QString::fromUtf8(text).toUtf8().toPercentEncoding().toStdString());
        TReportTemplate t = TReportTemplate::NewWithA4Page();
        t.Pages()[0]->AddChild("TfrxMemoView")->SetText(QString::fromUtf8(text));
        const QByteArray saved = t.SaveToBytes();
        TReportTemplate back;
        QString error;
        ASSERT_TRUE(back.LoadFromBytes(saved, error)) << error.toStdString();
        EXPECT_EQ(back.Pages()[0]->FindChild("TfrxMemoView")->Text(), QString::fromUtf8(text));
        EXPECT_EQ(back.SaveToBytes(), saved);
    }
}

TEST(TReportTemplate, RefusesATemplateNestedTooDeepWithoutExhaustingTheStack)
{
    // 200 000 levels of nesting must be refused with a message about nesting too deep, before the
    // loader exhausts the stack.
    constexpr int Depth = 200'000;
    QByteArray xml = "<TfrxReport>";
    xml += QByteArray("<a>").repeated(Depth) + QByteArray("</a>").repeated(Depth) + "</TfrxReport>";
    TReportTemplate t;
    QString error;
    EXPECT_FALSE(t.LoadFromBytes(xml, error));
    EXPECT_TRUE(error.contains(QString::fromUtf8("vnořena hlouběji"))) << error.toStdString();
    EXPECT_TRUE(t.Pages().empty());

    // A tree built deep in memory is freed without recursion as well.
    auto root = std::make_unique<TReportElement>("TfrxReport");
    TReportElement* e = root.get();
    // Each AddChild returns the new child, so the loop builds a chain 200 000 deep; root.reset()
    // must then return without crashing.
    for (int i = 0; i < Depth; ++i)
        e = e->AddChild("a");
    root.reset();
}

// The caps refuse while the template is read, before its tree grows; the shipped templates stay far below.
TEST(TReportTemplate, RefusesATemplateOverTheSizeOrElementCap)
{
    struct Case
    {
        const char* name;
        QByteArray xml;
        const char* errorPart;
    };
    // Each band is one element with a single Name, which keeps the element count easy to trace.
    const QByteArray band = "<TfrxMasterData Name=\"M\" Height=\"1\"/>";
    const auto attributes = [](int count) {
        QByteArray written;
        for (int i = 0; i < count; ++i)
            written += " A" + QByteArray::number(i) + "=\"\"";
        return written;
    };
    const Case cases[] = {
        {"over 16 MB", "<TfrxReport Tag=\"" + QByteArray(MaxTemplateBytes, 'x') + "\"/>", "má 17 MB"},
        {"one element too many",
         "<TfrxReport><TfrxReportPage Name=\"P\">" + band.repeated(MaxTemplateElements - 1) +
             "</TfrxReportPage></TfrxReport>",
         "více než 50000 prvků"},
        // The reader would compare each of them with all before it, for hours.
        {"an element of a million attributes",
         "<TfrxReport>\n<TfrxReportPage Name=\"P\"" + attributes(1'000'000) + "/></TfrxReport>",
         "na řádku 2 prvek s více než 256 atributy"},
        {"one attribute too many",
         "<TfrxReport>\n<!-- A0=\"\" -->\n<TfrxReportPage Name=\"P\" Title=\"a=b\"" + attributes(255) +
             "/></TfrxReport>",
         "na řádku 3 prvek s více než 256 atributy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TReportTemplate t;
        QString error;
        EXPECT_FALSE(t.LoadFromBytes(c.xml, error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << error.toStdString();
        EXPECT_TRUE(t.Pages().empty());
    }
    // At the caps themselves the template is read.
    TReportTemplate t;
    QString error;
    // The root, the page and MaxTemplateElements - 2 bands make exactly MaxTemplateElements, which
    // must load.
    EXPECT_TRUE(t.LoadFromBytes("<TfrxReport><TfrxReportPage Name=\"P\">" +
                                    band.repeated(MaxTemplateElements - 2) + "</TfrxReportPage></TfrxReport>",
                                error))
        << error.toStdString();
    // Name, Title and 254 more make exactly 256 attributes, and all of them are kept.
    EXPECT_TRUE(t.LoadFromBytes(
        "<TfrxReport><TfrxReportPage Name=\"P\" Title=\"a=b\"" + attributes(254) + "/></TfrxReport>", error))
        << error.toStdString();
    EXPECT_EQ(t.Pages().at(0)->Attributes().size(), 256u);
}

// The fuzz target's inputs, kept in the corpus: each loads and saves to bytes that load to the same bytes,
// or is refused with a reason.
TEST(TReportTemplate, FuzzCorpusInputsLoadAndSaveStablyOrAreRefused)
{
    int loaded = 0;
    // Every file in the corpus folder is tried. A refused file must give a reason and is then
    // skipped.
    for (const auto& entry : std::filesystem::directory_iterator(TestData("report/corpus"))) {
        SCOPED_TRACE(entry.path().filename().string());
        TReportTemplate t;
        QString error;
        if (!t.LoadFromBytes(QByteArray::fromStdString(ReadFile(entry.path().string())), error)) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        ++loaded;
        // Its expressions are parsed and prepared; one nested too deep is only a note.
        TfrxReport report;
        // The saved bytes of each loaded input must also load into TfrxReport and go through
        // PrepareReport without stopping the test.
        ASSERT_TRUE(report.LoadFromBytes(t.SaveToBytes()));
        report.PrepareReport();
        const QByteArray saved = t.SaveToBytes();
        TReportTemplate again;
        ASSERT_TRUE(again.LoadFromBytes(saved, error)) << error.toStdString();
        EXPECT_EQ(again.SaveToBytes(), saved);
    }
    // At least five inputs must load, so the round-trip check cannot pass by refusing everything.
    EXPECT_GE(loaded, 5);
}

TEST(TReportElement, FormatsNumbersWithoutExponentOrTrailingZeros)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // 1e-9 is written as 0, and whole numbers drop the decimal point. 1234567 is written in full,
    // with no exponent.
    const Case cases[] = {{18.89765, "18.89765"}, {0, "0"},
                          {-2.5, "-2.5"},         {1e-9, "0"},
                          {718.1107, "718.1107"}, {1234567.0, "1234567"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatReportNumber(c.value), c.text);
    }
    double v = 0;
    // A comma is accepted as the decimal separator, while text that is no number returns false.
    EXPECT_TRUE(ParseReportNumber("3,5", v));
    EXPECT_EQ(v, 3.5);
    EXPECT_FALSE(ParseReportNumber("abc", v));
}
