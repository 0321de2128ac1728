#include "Platform/Files/Stream.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

TEST(MemoryStream, ReadsToTheEndFromAnyPlaceAndWhatItGaveStaysAsItWas)
{
    TMemoryStream stream(QByteArray("abcdef"));
    const QByteArray whole = stream.ReadToEnd();
    EXPECT_EQ(whole, "abcdef");
    EXPECT_EQ(stream.ReadToEnd(), "");

    stream.SetPosition(2);
    EXPECT_EQ(stream.ReadToEnd(), "cdef");
    EXPECT_EQ(stream.Position(), 6);

    stream.SetPosition(9);
    EXPECT_EQ(stream.ReadToEnd(), "");
    EXPECT_EQ(stream.Position(), 9);

    stream.SetPosition(0);
    stream.WriteBytes("XY");
    EXPECT_EQ(stream.Bytes(), "XYcdef");
    EXPECT_EQ(whole, "abcdef");
}

} // namespace
} // namespace Quillax::Test
