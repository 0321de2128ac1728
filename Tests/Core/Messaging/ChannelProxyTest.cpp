/*
 * Builds a channel with two proxies in a row and checks that owner names are joined along the
 * chain and that settings reach the root.
 */
#include "Core/Messaging/ChannelProxy.h"

#include "Support/Test.h"

namespace Quillax::Test {

TEST(ChannelProxy, ChainsOwnersAndForwardsTheRest)
{
    const auto parent = TMessageChannelFactory::CreateChannel();
    const auto child = TQuillaxMessageChannelProxy::CreateProxy(parent);
    const auto grandchild = TQuillaxMessageChannelProxy::CreateProxy(child);
    parent->SetOwnerID("P");
    child->SetOwnerID("C");
    grandchild->SetOwnerID("G");
    grandchild->SetIncludeParentID(true);
    // The child does not include its own parent yet, so the chain ends there and "P" is missing.
    EXPECT_EQ(grandchild->GetOwnerID(), "C,G");
    child->SetIncludeParentID(true);
    EXPECT_EQ(grandchild->GetOwnerID(), "P,C,G");

    // The switch passes through both proxies, so turning off the grandchild turns off the root
    // channel.
    grandchild->SetEnabled(false);
    EXPECT_FALSE(parent->GetEnabled());
}

} // namespace Quillax::Test
