/*
 * Tests TDralSouborVolny, a free-text file made of 512-byte pages, in which page 0 is a header.
 * Each text is a signed 16-bit length word followed by its bytes. Free space in the open page is
 * marked by a negative length, and a page's end may hold a 4-byte link to the next page of a long
 * text. The fixture creates a file in a temporary folder, and Bytes() reads the whole file so the
 * tests can check offsets directly. Word and DWord decode little-endian 16-bit signed and 32-bit
 * unsigned values.
 */
#include "legacydb/UDralSouborVolny.h"

#include "legacydb/ExclusiveFile.h"
#include "platform/core/types/Exception.h"
#include "support/ExceptionMessage.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

int Word(const std::string& bytes, std::size_t at)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(
        static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::uint32_t DWord(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

TLatin2String Text(std::size_t length, char fill)
{
    std::string bytes(length, fill);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(fill + static_cast<char>(i % 7));
    return TLatin2String::FromBytes(bytes);
}

class TDralSouborVolnyTest : public ::testing::Test
{
protected:
    std::string Path() const { return FFolder.File("ZAM.T00"); }
    std::unique_ptr<TDralSouborVolny> NewFile()
    {
        return std::make_unique<TDralSouborVolny>(Path(), fsPrazdnyAno);
    }
    std::string Bytes() const { return ReadFile(Path()); }

    TTempFolder FFolder;
};

} // namespace

TEST_F(TDralSouborVolnyTest, NewFileIsAHeaderPageAndOneOpenPage)
{
    NewFile();
    const std::string bytes = Bytes();
    ASSERT_EQ(bytes.size(), 1024u);
    const std::string header(
        "\x01\x00\xFF\xFF\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00", 21);
    EXPECT_EQ(bytes.substr(0, 21), header);
    EXPECT_EQ(bytes.substr(21, 491), std::string(491, '\0'));
    // The open page 1 starts as one free block of 510 bytes: 512 minus its own 2-byte length word.
    EXPECT_EQ(Word(bytes, 512), -510);
}

TEST_F(TDralSouborVolnyTest, ShortTextGoesIntoTheOpenPageBeforeItsMarker)
{
    {
        auto file = NewFile();
        EXPECT_EQ(file->ZapisVolnyText(TLatin2String::FromBytes("0123456789")), 512);
    }
    const std::string bytes = Bytes();
    ASSERT_EQ(bytes.size(), 1024u);
    // The text takes 2 + 10 bytes from 512, and the remaining free block at 524 is 510 − 12 = 498
    // bytes.
    EXPECT_EQ(Word(bytes, 512), 10);
    EXPECT_EQ(bytes.substr(514, 10), "0123456789");
    EXPECT_EQ(Word(bytes, 524), -498);
    // Header offset 4 points at the free block only after the file object is destroyed, so the
    // check comes after the scope closes.
    EXPECT_EQ(DWord(bytes, 4), 524u) << "the free part is rewritten when the object goes";

    TDralSouborVolny reopened(Path(), fsPrazdnyNe);
    EXPECT_EQ(reopened.PrectiVolnyText(512).Bytes(), "0123456789");
    // The reopened file continues writing at the free block recorded in the header.
    EXPECT_EQ(reopened.ZapisVolnyText(TLatin2String::FromBytes("ab")), 524);
}

TEST_F(TDralSouborVolnyTest, TextOf510BytesFillsThePage)
{
    auto file = NewFile();
    // 510 bytes plus the length word fill page 1 exactly, so a new open page 2 is created at 1024
    // and starts as a 510-byte free block.
    EXPECT_EQ(file->ZapisVolnyText(Text(510, 'a')), 512);
    EXPECT_EQ(Bytes().size(), 1536u);
    EXPECT_EQ(Word(Bytes(), 1024), -510);
    EXPECT_EQ(file->ZapisVolnyText(TLatin2String::FromBytes("x")), 1024);
    EXPECT_EQ(file->PrectiVolnyText(512), Text(510, 'a'));
}

TEST_F(TDralSouborVolnyTest, LongTextsFillLinkedPages)
{
    struct Case
    {
        std::size_t length;
        std::size_t fileSize;
    };
    // 511 bytes: 506 in the first page with a link at 508, 5 in the second. 1018: the last page holds 512.
    const Case cases[] = {{511, 2048}, {1018, 2048}, {1019, 2560}, {1526, 2560}, {1527, 3072}, {65535, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        auto file = NewFile();
        const TLatin2String text = Text(c.length, 'A');
        const int position = file->ZapisVolnyText(text);
        // A text that does not fit the open page starts on a new page, here page 2 at 1024.
        EXPECT_EQ(position, 1024);
        if (c.fileSize) {
            EXPECT_EQ(Bytes().size(), c.fileSize);
        }
        EXPECT_EQ(file->PrectiVolnyText(position), text);
        if (c.length == 511) {
            const std::string bytes = Bytes();
            EXPECT_EQ(static_cast<std::uint16_t>(Word(bytes, 1024)), 511);
            EXPECT_EQ(bytes.substr(1026, 506), text.Bytes().substr(0, 506));
            EXPECT_EQ(DWord(bytes, 1024 + 508), 1536u);
            EXPECT_EQ(bytes.substr(1536, 5), text.Bytes().substr(506));
        }
    }
}

TEST_F(TDralSouborVolnyTest, DeletedLongTextPutsEachPageOnTheFreeChainOnce)
{
    auto file = NewFile();
    const int first = file->ZapisVolnyText(Text(506 + 508 + 510, 'a')); // pages 2, 3 and 4; 510 in the last
    const int second = file->ZapisVolnyText(Text(511, 'b'));            // pages 5 and 6
    ASSERT_EQ(first, 1024);
    ASSERT_EQ(second, 2560);
    file->SmazVolnyText(first);
    file.reset();

    const std::string bytes = Bytes();
    EXPECT_EQ(bytes.size(), 3584u) << "pages in the middle do not shrink the file";
    std::vector<std::uint32_t> chain;
    // Header offset 13 holds the head of the free chain, and each free page's first 4 bytes link
    // to the next one. The size cap stops the loop if the chain were cyclic.
    for (std::uint32_t page = DWord(bytes, 13); page != 0 && chain.size() < 10;
         page = DWord(bytes, page * 512))
        chain.push_back(page);
    // The pages are freed from the first to the last, so the chain comes out in reverse order: 4,
    // 3, 2.
    EXPECT_EQ(chain, (std::vector<std::uint32_t>{4, 3, 2}));
    // 3584 bytes are pages 0 to 6, and offset 17 holds the last page index, 6.
    EXPECT_EQ(DWord(bytes, 17), 6u);

    TDralSouborVolny reopened(Path(), fsPrazdnyNe);
    EXPECT_EQ(reopened.ZapisVolnyText(Text(600, 'c')), 4 * 512) << "new pages come from the chain first";
    EXPECT_EQ(reopened.PrectiVolnyText(4 * 512), Text(600, 'c'));
    EXPECT_EQ(reopened.PrectiVolnyText(second), Text(511, 'b'));
}

TEST_F(TDralSouborVolnyTest, DeletedLongTextAtTheEndShrinksTheFile)
{
    auto file = NewFile();
    const int position = file->ZapisVolnyText(Text(1018, 'a'));
    ASSERT_EQ(Bytes().size(), 2048u);
    file->SmazVolnyText(position);
    file.reset();
    const std::string bytes = Bytes();
    EXPECT_EQ(bytes.size(), 1536u);
    // Only the trailing page 3 is cut, so the file shrinks to 1536 bytes, and offset 17 becomes 2.
    EXPECT_EQ(DWord(bytes, 13), 2u) << "the first page stays on the chain; only the last page is cut";
    EXPECT_EQ(DWord(bytes, 17), 2u);
}

TEST_F(TDralSouborVolnyTest, EmptiedPageOutsideTheOpenAreaGoesToTheFreeChain)
{
    auto file = NewFile();
    // 300 + 2 bytes leave 510 − 302 = 208 free in page 1, which is too small for the second text.
    const int a = file->ZapisVolnyText(Text(300, 'a')); // page 1, 208 bytes left there
    const int b = file->ZapisVolnyText(Text(300, 'b')); // does not fit: page 2 becomes the open page
    ASSERT_EQ(a, 512);
    ASSERT_EQ(b, 1024);
    file->SmazVolnyText(a);
    // Once its only text is gone, page 1 is no longer the open page and goes onto the free chain.
    // The next text that does not fit page 2 takes page 1 from the chain instead of growing the
    // file.
    EXPECT_EQ(file->ZapisVolnyText(Text(300, 'c')), 512) << "the released page is reused";
    EXPECT_EQ(Bytes().size(), 1536u);
    EXPECT_EQ(file->PrectiVolnyText(b), Text(300, 'b'));
}

TEST_F(TDralSouborVolnyTest, EmptiedLastPageShrinksTheFile)
{
    auto file = NewFile();
    const int longText = file->ZapisVolnyText(Text(511, 'L')); // pages 2 and 3
    file->ZapisVolnyText(Text(300, 'a'));                      // page 1
    const int b = file->ZapisVolnyText(Text(300, 'b'));        // page 4, the new open page
    ASSERT_EQ(b, 2048);
    file->SmazVolnyText(longText);                         // pages 3 and 2 on the chain
    // Page 4 has only 208 bytes left, so this text takes page 3, the head of the chain.
    EXPECT_EQ(file->ZapisVolnyText(Text(300, 'c')), 1536); // the open area moves to page 3
    ASSERT_EQ(Bytes().size(), 2560u);
    file->SmazVolnyText(b);
    // Page 4 was the file's last page, so emptying it cuts the file instead of chaining the page.
    EXPECT_EQ(Bytes().size(), 2048u);
    file.reset();
    EXPECT_EQ(DWord(Bytes(), 17), 3u);
}

TEST_F(TDralSouborVolnyTest, PageWithoutEndMarkerIsWrittenBackNotReleased)
{
    // 508 or 509 bytes leave 0 or 1 byte in the page, which is too small for a 2-byte free marker.
    for (const int length : {508, 509}) {
        SCOPED_TRACE(length);
        auto file = NewFile();
        ASSERT_EQ(file->ZapisVolnyText(Text(static_cast<std::size_t>(length), 'x')), 512);
        ASSERT_EQ(Bytes().size(), 1536u) << "no room for a marker: the open area moved to a new page";
        file->SmazVolnyText(512);
        const std::string bytes = Bytes();
        EXPECT_EQ(bytes.size(), 1536u);
        // Deleting writes the block back as free with its negated length, and the page stays in
        // the file.
        EXPECT_EQ(Word(bytes, 512), -length);
    }
}

TEST_F(TDralSouborVolnyTest, DeletedTextBeforeTheOpenAreaJoinsIt)
{
    {
        auto file = NewFile();
        file->ZapisVolnyText(Text(10, 'a'));
        const int b = file->ZapisVolnyText(Text(20, 'b'));
        ASSERT_EQ(b, 524);
        file->SmazVolnyText(b);
        EXPECT_EQ(file->ZapisVolnyText(Text(5, 'c')), 524);
    }
    const std::string bytes = Bytes();
    // Deleting b merges it with the free block after it, so c is written at 524 and the free area
    // starts at 524 + 2 + 5 = 531.
    EXPECT_EQ(DWord(bytes, 4), 531u);
    // Free bytes are 510 minus a's 12 bytes and c's 7 bytes, which is 491.
    EXPECT_EQ(Word(bytes, 531), -510 + 12 + 7 + 2 - 2);
}

TEST_F(TDralSouborVolnyTest, RunOfFreeBlocksBecomesOneBlock)
{
    auto file = NewFile();
    const int a = file->ZapisVolnyText(Text(10, 'a'));
    const int b = file->ZapisVolnyText(Text(10, 'b'));
    const int c = file->ZapisVolnyText(Text(10, 'c'));
    file->ZapisVolnyText(Text(10, 'd'));
    file->SmazVolnyText(a);
    file->SmazVolnyText(c);
    file->SmazVolnyText(b);
    // Three 10-byte texts merge into one free block of 30 bytes plus the two length words they
    // absorb, which is 34. Text d still sits at 512 + 3 × 12.
    EXPECT_EQ(Word(Bytes(), 512), -(3 * 10 + 2 * 2));
    EXPECT_EQ(file->PrectiVolnyText(512 + 36), Text(10, 'd'));
}

TEST_F(TDralSouborVolnyTest, FileHeldByAnotherHolderCannotBeOpened)
{
    auto file = NewFile();
    file->ZapisVolnyText(Text(3, 'a'));
    // A second holder can be constructed without emptying, but any read through it, and any
    // construction that empties, fails with the held-elsewhere message.
    TDralSouborVolny second(Path(), fsPrazdnyNe);
    const std::string zprava = ZpravaDrzenJinde(Path());
    EXPECT_EQ(ExceptionMessage([&] { second.PrectiVolnyText(512); }), zprava);
    EXPECT_EQ(ExceptionMessage([&] { TDralSouborVolny(Path(), fsPrazdnyAno); }), zprava);
    // The first holder keeps working after the refused attempts.
    EXPECT_EQ(file->PrectiVolnyText(512), Text(3, 'a'));
}

TEST_F(TDralSouborVolnyTest, ExistingFileIsFoundWhateverItsLetterCase)
{
    {
        TDralSouborVolny upper(FFolder.File("ZAM.T00"), fsPrazdnyAno);
        upper.ZapisVolnyText(TLatin2String::FromBytes("hello"));
    }
    TDralSouborVolny lower(FFolder.File("zam.t00"), fsPrazdnyNe);
    EXPECT_EQ(lower.PrectiVolnyText(512).Bytes(), "hello");
}

TEST_F(TDralSouborVolnyTest, EmptyingRemovesEveryLetterCaseVariant)
{
    WriteFile(FFolder.File("ZAM.T00"), "old");
    WriteFile(FFolder.File("Zam.t00"), "old");
    // Emptying removes every letter-case variant of the name before creating the new file in the
    // requested case.
    TDralSouborVolny file(FFolder.File("zam.t00"), fsPrazdnyAno);
    EXPECT_FALSE(std::filesystem::exists(FFolder.File("ZAM.T00")));
    EXPECT_FALSE(std::filesystem::exists(FFolder.File("Zam.t00")));
    EXPECT_EQ(ReadFile(FFolder.File("zam.t00")).size(), 1024u);
}

TEST(TDralSouborVolnyDamaged, ClearErrorInsteadOfHangOrReadOutsideTheFile)
{
    struct Case
    {
        const char* fixture;
        int position;
        bool remove;
        const char* message;
    };
    const Case cases[] = {
        {"cyclic-chain.T00", 1024, false, "chyba pri cteni ze souboru"},
        {"cyclic-chain.T00", 1024, true, "chyba pri cteni ze souboru"},
        {"link-beyond-end.T00", 1024, false, "chyba pri cteni ze souboru"},
        {"link-beyond-end.T00", 1024, true, "chyba pri cteni ze souboru"},
        {"text-past-end.T00", 1000, false, "chyba pri cteni ze souboru"},
        {"text-past-end.T00", 4096, false, "chyba pri cteni delky volneho textu"},
        {"text-past-end.T00", 4, false, "chyba pri cteni delky volneho textu"},
        {"bad-signature.T00", 512, false, "chyba pri cteni souboru s volnym textem"},
        {"free-part-outside.T00", 512, false, "chyba pri cteni souboru s volnym textem"},
    };
    // Each case reads or deletes at a bad position in a damaged copy of a fixture. It expects a
    // specific message instead of a hang or a read outside the file, and requires the copy to stay
    // byte-for-byte unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " at " + std::to_string(c.position));
        TTempFolder folder;
        const std::string original = ReadFile(TestData(std::string("legacydb/") + c.fixture));
        WriteFile(folder.File("X.T00"), original);
        TDralSouborVolny file(folder.File("X.T00"), fsPrazdnyNe);
        EXPECT_EQ(ExceptionMessage([&] {
                      if (c.remove)
                          file.SmazVolnyText(c.position);
                      else
                          file.PrectiVolnyText(c.position);
                  }),
                  c.message);
        EXPECT_EQ(ReadFile(folder.File("X.T00")), original) << "a damaged file is left as it was";
    }
}
