#include "PlugIns/CDBurner2/DiscTests.h"
#include "PlugIns/CDBurner2/Actions/BurnCDAction.h"
#include "PlugIns/CDBurner2/Actions/CreateISOAction.h"
#include "PlugIns/CDBurner2/Base/DiscTexts.h"

namespace Quillax::Test {
namespace {

QString LoadedAliases(TJQOptionsStore& store)
{
    const auto loaded = Create<TJQCDOptions>();
    loaded->LoadOptions(store);
    QStringList pairs;
    for (int index = 0; index < loaded->GetBurnerAliases().Count(); ++index)
        pairs << loaded->GetBurnerAliases()[index] + '=' + loaded->GetBurnerList()[index];
    return pairs.join(u' ');
}

TEST(CDOptions, KeepsTheAliasesThatRemainAfterADeletion)
{
    const auto store = NewOptionsWriter(TJQOptionType::ktMachine);
    store->SetKey("CDBurning");
    const auto options = Create<TJQCDOptions>();
    options->SetBurners(TStringList({"A", "B", "C"}), TStringList({"stdio:/a x", "stdio:/b y", "stdio:/c z"}));
    options->DefaultMaxImageSize = 700;
    options->SaveOptions(*store);
    EXPECT_EQ(LoadedAliases(*store), "A=stdio:/a x B=stdio:/b y C=stdio:/c z");

    options->SetBurners(TStringList({"A", "C"}), TStringList({"stdio:/a x", "stdio:/c z"}));
    EXPECT_TRUE(options->IsModified());
    options->SaveOptions(*store);
    EXPECT_EQ(LoadedAliases(*store), "A=stdio:/a x C=stdio:/c z");
    EXPECT_EQ(store->ReadInteger("DefaultMaxImageSize", 0), 700);
}

TEST(CDOptions, StopsLoadingAtTheFirstGapOrEmptyBurner)
{
    const auto store = NewOptionsWriter(TJQOptionType::ktMachine);
    store->SetKey("Gaps", true);
    store->WriteString("BurnerAlias0", "first");
    store->WriteString("Burner0", "stdio:/a x");
    store->WriteString("BurnerAlias2", "third");
    store->WriteString("Burner2", "stdio:/c z");
    EXPECT_EQ(LoadedAliases(*store), "first=stdio:/a x");
    store->WriteString("BurnerAlias1", "second");
    EXPECT_EQ(LoadedAliases(*store), "first=stdio:/a x");
}

TEST(CDOptions, HaveDefaultsWhileTheyAreNotRegistered)
{
    UseCore();
    ASSERT_FALSE(CDOptions());
    EXPECT_EQ(Create<TJQCDBurnCDAction>()->MaxImageSize, 640);
    EXPECT_EQ(Create<TJQCDCreateISOAction>()->MaxImageSize, 640);
    EXPECT_THAT(AliasToBurner("disc"), HasText("ERROR! CD Burner not found for alias: disc"));
}

TEST(CDOptions, ResolvesAnAliasByItsFirstDefinitionWhateverItsCase)
{
    UseAliases({{"Disc", "stdio:/one A"}, {"disc", "stdio:/two B"}});
    EXPECT_EQ(AliasToBurner("DISC"), "stdio:/one A");
    EXPECT_EQ(AliasToBurner(""), "ERROR! No CD Burner alias selected");
    EXPECT_EQ(AliasToBurner("none"), "ERROR! CD Burner not found for alias: none\r\n"
                                     "Please make sure the alias is defined in the CD Burner Options");
}

TEST(DiscTexts, NameMediaStepsStatesAndCodes)
{
    EXPECT_EQ(GetMediaTypeString(12), "Disk");
    EXPECT_EQ(GetMediaTypeString(19), "Blu-ray Rewritable media");
    EXPECT_EQ(GetMediaTypeString(20), "Unknown Media Type");
    EXPECT_EQ(FormatDataWriteActionToString(7), "Verifying");
    EXPECT_EQ(FormatDataWriteActionToString(8), "");
    EXPECT_EQ(MediaStateToString(0x2000), "Write Protected");
    EXPECT_EQ(MediaStateToString(3), "Unknown media state");
    EXPECT_EQ(GetIMAPIErrorString(0xC0AA0202), "There is no media in the device.");
    EXPECT_EQ(GetIMAPIErrorString(0xC0AA0204), "The media is inserted upside down.");
    EXPECT_EQ(GetIMAPIErrorString(0x1234ABC), "Unknown Error : 0x01234ABC");
}

} // namespace
} // namespace Quillax::Test
