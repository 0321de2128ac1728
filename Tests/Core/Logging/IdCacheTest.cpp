/*
 * Checks that the cache gives the number stored for an action text together with its latest
 * instance, and std::nullopt otherwise. One test works through freshly built texts and a growing
 * table, one through QStrings that share their characters with the added ones, and one through a
 * large fill followed by Clear. Each test owns its cache, so no state passes between them.
 */
#include "Core/Logging/IdCache.h"

#include "Support/Test.h"

namespace Quillax::Test {

namespace {

QString IdOf(int number)
{
    // Pads to eight digits, so 7 gives "{00000007-ACTION}"; each call builds a new string.
    return QString("{%1-ACTION}").arg(number, 8, 10, QChar(u'0'));
}

} // namespace

TEST(LogIdCache, FindsEveryLatestInstanceAcrossGrowthWhetherTheTextIsSharedOrNot)
{
    TLogIdCache cache;
    constexpr int count = 5000;
    for (int number = 0; number < count; ++number)
        cache.Add(IdOf(number), 1, number + 10);
    // A second instance replaces the first, and growing the table keeps both kinds of entry.
    for (int number = 0; number < count; number += 7)
        cache.Add(IdOf(number), 2, number + 100'000);

    for (int number = 0; number < count; ++number) {
        // Number 14 was added again, so instance 2 gives 100014 and instance 1 nothing; 15 was
        // not, so instance 1 gives 25 and instance 2 nothing.
        const bool again = number % 7 == 0;
        // Texts made anew share nothing with those added, so the recent entries cannot answer by their address.
        EXPECT_EQ(cache.TestCache(IdOf(number), again ? 2 : 1), again ? number + 100'000 : number + 10) << number;
        EXPECT_EQ(cache.TestCache(IdOf(number), again ? 1 : 2), std::nullopt) << number;
    }
    EXPECT_EQ(cache.TestCache(IdOf(count), 1), std::nullopt);
    EXPECT_EQ(cache.TestCache({}, 1), std::nullopt);
}

TEST(LogIdCache, TheRecentEntriesAnswerOnlyForTheirOwnTextAndInstance)
{
    TLogIdCache cache;
    const QString list = "{LIST}", action = "{ACTION}", other = "{OTHER}";
    cache.Add(list, 1, 2);
    cache.Add(action, 3, 5);
    EXPECT_EQ(cache.TestCache(action, 3), 5);
    EXPECT_EQ(cache.TestCache(list, 1), 2);
    EXPECT_EQ(cache.TestCache(list, 1), 2);
    EXPECT_EQ(cache.TestCache(action, 4), std::nullopt);
    EXPECT_EQ(cache.TestCache(other, 1), std::nullopt);
    // Shared characters at another length are another text.
    EXPECT_EQ(cache.TestCache(QString::fromRawData(action.constData(), 4), 3), std::nullopt);

    // Both texts keep their character addresses across the clear, so a recent entry that outlived
    // it would still answer here.
    cache.Clear();
    EXPECT_EQ(cache.TestCache(action, 3), std::nullopt);
    EXPECT_EQ(cache.TestCache(list, 1), std::nullopt);
    cache.Add(other, 1, 9);
    EXPECT_EQ(cache.TestCache(other, 1), 9);
    EXPECT_EQ(cache.TestCache(action, 3), std::nullopt);
}

TEST(LogIdCache, AVeryLongRunLeavesAnEmptyCacheThatServesTheNext)
{
    TLogIdCache cache;
    for (int number = 0; number < 60'000; ++number)
        cache.Add(IdOf(number), 1, number);
    cache.Clear();
    EXPECT_EQ(cache.TestCache(IdOf(7), 1), std::nullopt);
    cache.Add(IdOf(7), 2, 70);
    EXPECT_EQ(cache.TestCache(IdOf(7), 2), 70);
    EXPECT_EQ(cache.TestCache(IdOf(8), 1), std::nullopt);
}

} // namespace Quillax::Test
