#include "Core/Project/DependencyResolver.h"

#include "Core/Project/TargetCollection.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

using TResolver = TTargetDependencyResolver;

/// From words such as "A:B,C", where each name is also the target ID.
TRef<TTargetCollection> Graph(const QString& description)
{
    const auto lists = Create<TTargetCollection>();
    for (const QString& word : description.split(' ', Qt::SkipEmptyParts)) {
        const auto list = lists->AddNewActionList(word.section(':', 0, 0));
        list->SetTargetID(list->GetListName());
        for (const QString& id : word.section(':', 1).split(',', Qt::SkipEmptyParts))
            list->GetDependencies()->Add(id);
    }
    lists->FixUpIds();
    return lists;
}

QString RunOrder(const QString& description)
{
    const auto lists = Graph(description);
    QStringList order;
    for (const auto& dependency : TResolver::DependenciesInRunOrder(*lists->GetListByIndex(0), *lists))
        order.append(dependency->TargetID);
    return order.join(' ');
}

} // namespace

TEST(Dependencies, EachComesOnceAndAfterItsOwn)
{
    EXPECT_EQ(RunOrder("A"), "");
    EXPECT_EQ(RunOrder("A:B,C B:D C:D D:E E"), "E D B D C");
    const auto lists = Graph("A:B,C B:D C:D D");
    const auto a = lists->GetListByName("A"), d = lists->GetListByName("D");
    EXPECT_TRUE(TResolver::TargetIsDependentOf(*d, *a, *lists) && TResolver::TargetIsDependentOf(*a, *a, *lists));
    EXPECT_FALSE(TResolver::TargetIsDependentOf(*a, *d, *lists) ||
                 TResolver::TargetHasCircularDependencies(*a, *lists));
}

TEST(Dependencies, ALadderOfDiamondsDoesNotExplode)
{
    QString ladder;
    for (int rung = 0; rung < 100; ++rung)
        ladder += QString("L%1:L%2,R%2 R%1:L%2,R%2 ").arg(rung).arg(rung + 1);
    EXPECT_EQ(RunOrder(ladder + "L100 R100").count(' ') + 1, 398);
}

TEST(Dependencies, CyclesAndMissingListsAreRefused)
{
    for (const char* cycle : {"A:A", "A:B B:C C:a", "A:D,B B:C C:D,B D"})
        EXPECT_THAT(RaisedBy<EDependencyCircularReference>([&] { RunOrder(cycle); }), HasText("reference each other."));
    EXPECT_EQ(RaisedBy<EDependencyNotFound>([] { RunOrder("A:B B:X"); }),
              "Action List [X] not found in Action List Collection provided");
}

} // namespace Quillax::Test
