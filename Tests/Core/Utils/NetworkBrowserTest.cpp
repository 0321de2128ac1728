#include "Core/Utils/ComputerList.h"
#include "Core/Utils/NetworkBrowser.h"

#include "Support/Test.h"

namespace Quillax::Test {
namespace {

using enum TNetDisplay;

/// One workgroup that lists a server twice, and one server that is down.
class TOffice : public INeighbourhood {
public:
    std::vector<TNetworkResource> List(TNetScope, const TNetworkResource* container) override
    {
        if (!container)
            return {Container(ndDomain, "OFFICE")};
        if (container->Display == ndServer)
            return {{.ResourceType = TNetResourceType::nrDisk},
                    {.ResourceType = TNetResourceType::nrPrint, .RemoteName = "p"}};
        return {Container(ndServer, "\\\\a"), Container(ndServer, "\\\\a"), Container(ndServer, "\\\\down"),
                Container(ndServer, "\\\\c"), Container(ndServer, "\\\\d")};
    }

    bool Answers(const TNetworkResource& server) override { return server.RemoteName != "\\\\down"; }

private:
    static TNetworkResource Container(TNetDisplay display, const QString& name)
    {
        return {.Display = display, .Usage = {TNetUsageKind::nuContainer}, .RemoteName = name};
    }
};

} // namespace

TEST(NetworkBrowser, BuildsTheTreeWithoutDuplicates)
{
    TOffice office;
    TSPNetworkBrowser browser(&office);
    int duplicates = 0;
    browser.OnItemError = [&](const TNetworkItem&, bool&) { ++duplicates; };
    browser.Open();
    EXPECT_EQ(duplicates, 1);
    EXPECT_EQ(browser.Items().at(0).SubItems.size(), 4u);
    EXPECT_EQ(browser.Items().at(0).SubItems.at(0).SubItems.size(), 2u);
    browser.SetResourceType(TNetResourceType::nrPrint);
    EXPECT_EQ(browser.Items().at(0).SubItems.at(0).SubItems.size(), 1u);
    browser.Close();
    EXPECT_TRUE(browser.Items().empty());
}

TEST(ComputerList, StopsWhenAsked)
{
    TOffice office;
    TSPComputerList list(&office);
    list.OnNewServer = [](const TServerData& server, bool& stop) { stop = server.Name == "c"; };
    list.Read();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_TRUE(list.GetItem(0).Connected);
    EXPECT_EQ(list.GetItem(1).Name, "down");
    EXPECT_FALSE(list.GetItem(1).Connected);
}

TEST(ComputerList, ASilentNetworkGivesAnEmptyList)
{
    ShellOutput("mkdir -p ~/.smb && printf '[global]\\ninterfaces = 127.0.0.1/8\\nname resolve order = bcast\\n' "
                ">~/.smb/smb.conf");
    TSPComputerList list;
    list.Read();
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace Quillax::Test
