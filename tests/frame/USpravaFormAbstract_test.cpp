/*
 * Tests TFactorySpravaForm and the base behaviour of TSpravaFormAbstract. TSpravaPokus and its
 * subclasses implement the hooks as no-ops and report through Trida which class the factory built.
 * Vytvorena asks the factory for a key, checks that the parameter-file path reached the manager
 * and returns that name. The factory matches keys case-sensitively, falls back to the last
 * fallback entry for unknown keys and throws when there is none. KompletniCesta prefixes only bare
 * names with the program folder, and the base save, mail and print operations have fixed results.
 */
#include "frame/USpravaFormAbstract.h"

#include "platform/core/files/FileSystem.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Managers that only say which class the factory made.
class TSpravaPokus : public TSpravaFormAbstract
{
public:
    using TSpravaFormAbstract::KompletniCesta;
    using TSpravaFormAbstract::TSpravaFormAbstract;
    void NastavFormular() override {}
    void ZpracujINI() override {}
    void KopieDat() override {}
    // Virtual, so a call through a TSpravaPokus pointer reports the subclass that was actually
    // created.
    virtual std::string Trida() const { return "Pokus"; }
    // Exposes the protected FCestaINI so a test can see the path given to the constructor.
    const std::string& Cesta() const { return FCestaINI; }
};
class TSpravaDPH : public TSpravaPokus
{
public:
    using TSpravaPokus::TSpravaPokus;
    std::string Trida() const override { return "DPH"; }
};
class TSpravaDPHDruha : public TSpravaPokus
{
public:
    using TSpravaPokus::TSpravaPokus;
    std::string Trida() const override { return "DPHDruha"; }
};
class TSpravaOstatni : public TSpravaPokus
{
public:
    using TSpravaPokus::TSpravaPokus;
    std::string Trida() const override { return "Ostatni"; }
};
class TSpravaOstatniDruha : public TSpravaPokus
{
public:
    using TSpravaPokus::TSpravaPokus;
    std::string Trida() const override { return "OstatniDruha"; }
};

std::string Vytvorena(const TFactorySpravaForm& factory, const std::string& key)
{
    auto sprava = factory.CreateSpravaForm(key, "/tmp/p.ini", nullptr);
    // If the cast gives null, the test fails but gets an empty name back instead of a dereference.
    auto* pokus = dynamic_cast<TSpravaPokus*>(sprava.get());
    EXPECT_NE(pokus, nullptr);
    EXPECT_EQ(pokus->Cesta(), "/tmp/p.ini");
    return pokus ? pokus->Trida() : "";
}

} // namespace

TEST(TFactorySpravaForm, FindsKeysInExactLetterCaseAndFallsBackOtherwise)
{
    TFactorySpravaForm factory;
    factory.AddSpravaForm("PrDPH", &VytvorSpravu<TSpravaPokus>, false);
    factory.AddSpravaForm("Ostatni", &VytvorSpravu<TSpravaOstatni>, true);
    factory.AddSpravaForm("DPH", &VytvorSpravu<TSpravaDPH>, false);
    // A second registration of "DPH" does not replace the first: the lookup still finds
    // TSpravaDPH.
    factory.AddSpravaForm("DPH", &VytvorSpravu<TSpravaDPHDruha>, false);

    struct Case
    {
        const char* key;
        const char* trida;
    };
    // Keys match exactly. A difference in letter case, a trailing space, the empty key or an
    // unknown key all fall back to the Ostatni entry, and "PrDPH" is not confused with "DPH".
    const Case cases[] = {{"DPH", "DPH"},         {"dph", "Ostatni"}, {"Dph", "Ostatni"},
                          {"DPH ", "Ostatni"},    {"", "Ostatni"},    {"Neznamy", "Ostatni"},
                          {"Ostatni", "Ostatni"}, {"PrDPH", "Pokus"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Vytvorena(factory, c.key), c.trida);
    }
}

TEST(TFactorySpravaForm, TheLastFallbackEntryServesUnknownKeys)
{
    TFactorySpravaForm factory;
    factory.AddSpravaForm("Ostatni", &VytvorSpravu<TSpravaOstatni>, true);
    // With two fallback entries, an unknown key goes to the last one, Jine, while "Ostatni" still
    // finds its own entry by exact key.
    factory.AddSpravaForm("Jine", &VytvorSpravu<TSpravaOstatniDruha>, true);
    EXPECT_EQ(Vytvorena(factory, "Neznamy"), "OstatniDruha");
    EXPECT_EQ(Vytvorena(factory, "Ostatni"), "Ostatni");
    // Seznam keeps the entries in registration order, with their fallback flags and their keys as
    // Popis.
    ASSERT_EQ(factory.Seznam().size(), 2u);
    EXPECT_TRUE(factory.Seznam()[1].Ostatni);
    EXPECT_EQ(factory.Seznam()[1].Popis, "Jine");
}

TEST(TFactorySpravaForm, RefusesAnUnknownKeyWithoutAFallback)
{
    TFactorySpravaForm factory;
    factory.AddSpravaForm("DPH", &VytvorSpravu<TSpravaDPH>, false);
    EXPECT_THROW(factory.CreateSpravaForm("Neznamy", "p.ini", nullptr), Exception);
}

TEST(TSpravaFormAbstract, KompletniCestaPutsTheProgramFolderBeforeABareName)
{
    SetProgramFolder("/opt/kalvex/");
    struct Case
    {
        const char* soubor;
        const char* cesta;
    };
    // Only a name with no folder part gets the prefix. Drive letters, backslashes, relative and
    // absolute paths pass unchanged, an empty name gives the folder itself, and a space inside a
    // bare name does not count as a separator.
    const Case cases[] = {
        {"data.xml", "/opt/kalvex/data.xml"},         {"", "/opt/kalvex/"},
        {"C:\\DATA\\data.xml", "C:\\DATA\\data.xml"}, {"C:data.xml", "C:data.xml"},
        {"DATA\\data.xml", "DATA\\data.xml"},         {"../data/data.xml", "../data/data.xml"},
        {"/srv/data.xml", "/srv/data.xml"},           {"Kopie data.xml", "/opt/kalvex/Kopie data.xml"},
    };
    TSpravaPokus sprava(nullptr, "p.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soubor);
        EXPECT_EQ(sprava.KompletniCesta(c.soubor), c.cesta);
    }
    // Resets the global program folder so later tests do not inherit it.
    SetProgramFolder("");
}

TEST(TSpravaFormAbstract, BaseOperationsWriteNothingAndTiskIsAbstract)
{
    TTempFolder folder;
    TSpravaPokus sprava(nullptr, "p.ini");
    // Uloz reports success without creating the file.
    EXPECT_TRUE(sprava.Uloz(folder.File("form.xml")));
    EXPECT_FALSE(FileExists(folder.File("form.xml")));
    EXPECT_EQ(sprava.SubjektMailu(), "");
    EXPECT_EQ(sprava.TeloMailu(), "");
    // The attachment extension defaults to ".xml" even though nothing is saved.
    EXPECT_EQ(sprava.PriponaPrilohy(), ".xml");
    // TSpravaPokus does not override Tisk, so the call reaches the base, which throws
    // EAbstractError.
    EXPECT_THROW(sprava.Tisk(), EAbstractError);
}
