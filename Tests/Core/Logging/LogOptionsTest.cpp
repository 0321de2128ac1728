/*
 * Loads the logging options from a store that holds a single key, changes and saves them, and
 * loads them again into a second object to compare.
 */
#include "Core/Logging/LogOptions.h"

#include "Support/Test.h"

namespace Quillax::Test {

TEST(LogOptions, MissingKeysHaveTheirOwnDefaultsAndTheRestSurvivesSaving)
{
    const auto store = NewOptionsWriter(TJQOptionType::ktUser);
    store->SetKey("Logging");
    store->WriteString("DefaultHTMLExportTemplate", "Mine.xsl");
    const auto options = Create<TJQLogOptions>();
    // False on a new object but true after loading without the key: the default for a missing key
    // is not the constructed value.
    EXPECT_FALSE(options->IncludeActionType);
    options->LoadOptions(*store);
    EXPECT_TRUE(options->IncludeActionType);
    EXPECT_EQ(options->DefExportHtmlStyle, TLogExportHTMLStyle::Custom);
    EXPECT_EQ(options->DefExportHtmlTheme, TLogExportHtmlTheme::Light);

    // Has to come before the next change, as it must leave the options unmodified.
    options->SetLiveLoggingForThisRun(true);
    EXPECT_FALSE(options->IsModified());
    options->AssignOtherXMLOptions("a=b c\nd=e");
    EXPECT_TRUE(options->IsModified());
    options->DefExportHtmlStyle = TLogExportHTMLStyle::Tree;
    options->SaveOptions(*store);
    // The line break between the options is stored as a tab, while the space inside "b c" stays.
    EXPECT_EQ(store->ReadString("IncludeOtherXMLOptions"), "a=b c\td=e");

    const auto loaded = Create<TJQLogOptions>();
    loaded->LoadOptions(*store);
    EXPECT_EQ(loaded->OtherXMLOptions.Join("|"), "a=b c|d=e");
    EXPECT_EQ(loaded->DefExportHtmlStyle, TLogExportHTMLStyle::Tree);
}

} // namespace Quillax::Test
