/*
 * Loads the sample backend and looks up its exports, with the counter showing whether two loads
 * reach the same object.
 */
#include "Platform/System/Backend.h"

#include "SampleBackend/Sample.h"
#include "Support/Test.h"

namespace Quillax::Test {

TEST(Backend, IsLoadedOnceFromTheProgramFolder)
{
    EXPECT_EQ(LoadBackend<ICounter>("../tests/Sample").Next(), 1);
    // Going on to 2 proves that the first object was reused; a new one would start at 1.
    EXPECT_EQ(LoadBackend<ICounter>("../tests/Sample").Next(), 2);
}

TEST(Backend, SaysWhatIsMissing)
{
    EXPECT_THAT(
        RaisedBy<EBackendUnavailable>([] { LoadBackend<ICounter>("Absent"); }),
        testing::AllOf(HasText("The Absent support (Absent.Backend.so) is not available"), HasText("No such file")));
}

TEST(SharedLibrary, FindsOnlyItsOwnExports)
{
    const TSharedLibrary library(BuildPath("tests/Sample.Backend.so"));
    EXPECT_NE(library.Find<void*()>("QuillaxCompanion"), nullptr);
    // The function exists in the C library, but the sample does not export it itself.
    EXPECT_EQ(library.Find<void()>("abort"), nullptr);
    EXPECT_THROW(TSharedLibrary(""), ELibraryError);
}

} // namespace Quillax::Test
