/*
 * Sets and removes variables through TEnvironment and compares what it finds, lists and hands to
 * child processes. Names count with their exact case, apart from PATH, and entries that a child
 * could not be started with are refused when they are set.
 */
#include "Platform/System/Environment.h"

#include "Support/Test.h"

namespace Quillax::Test {

using testing::Contains;

TEST(Environment, NamesAreCaseExactExceptPath)
{
    TEnvironment::Set("some_proxy", "lower");
    TEnvironment::Set("SOME_PROXY", "upper");
    EXPECT_EQ(TEnvironment::Value("some_proxy"), "lower");
    EXPECT_EQ(TEnvironment::Find("Some_Proxy"), std::nullopt);
    // An exact match wins here over one that differs in case. The next line has no exact match to
    // find.
    EXPECT_EQ(TEnvironment::FindIgnoringCase("SOME_PROXY"), "upper");
    EXPECT_EQ(TEnvironment::FindIgnoringCase("Some_Proxy"), "lower");

    // The expected value is taken from the process before Set changes it. "Path" and "path" both
    // reach the one variable, which keeps its name PATH.
    const QString path = QString::fromUtf8(getenv("PATH")) + ":/more";
    TEnvironment::Set("Path", TEnvironment::Value("path") + ":/more");
    EXPECT_THAT(TEnvironment::Entries(), Contains("PATH=" + path));
}

TEST(Environment, ChildrenSeeEveryChangeAndAnyBytes)
{
    const auto before = TEnvironment::NativeEntries();
    TEnvironment::Set("Empty", "");
    // The surrogate DCFF stands for the raw byte FF, which is not UTF-8 by itself.
    TEnvironment::Set("Bytes", QString(QChar(0xDCFF)));
    EXPECT_THAT(*TEnvironment::NativeEntries(), testing::AllOf(Contains("Empty="), Contains("Bytes=\xFF")));
    TEnvironment::Remove("Empty");
    TEnvironment::Remove("Bytes");
    EXPECT_EQ(*TEnvironment::NativeEntries(), *before);
}

TEST(Environment, RefusesWhatWouldKeepChildrenFromStarting)
{
    // Linux allows 128 KiB, or 131072 bytes, for one entry with its closing zero. "a=" and 131070
    // characters and the zero make 131073, one too many; with 131069 characters, as below, it just
    // fits.
    const std::pair<QString, QString> refused[] = {
        {"", "x"}, {"a=b", "x"}, {"a", QString(QChar(0))}, {"a", QString(128 * 1024 - 2, 'x')}};
    for (const auto& [name, value] : refused)
        EXPECT_THROW(TEnvironment::Set(name, value), EEnvironmentError) << name;
    EXPECT_NO_THROW(TEnvironment::Check("a", QString(128 * 1024 - 3, 'x')));
}

} // namespace Quillax::Test
