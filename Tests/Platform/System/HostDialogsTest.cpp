/*
 * Asks questions with no host set, which must come back declined, and then installs a recording
 * host to see that messages reach it only while it is set.
 */
#include "Platform/System/HostDialogs.h"

#include "Support/Test.h"

namespace Quillax::Test {

TEST(HostDialogs, WithoutAHostEveryQuestionIsDeclined)
{
    using enum TMessageAnswer;
    // Indexed by the button number of the message style. A lone OK has no way to decline, so it
    // answers Ok. Adding 32 below leaves the button number in the low bits unchanged.
    const TMessageAnswer answers[] = {Ok, Cancel, Abort, Cancel, No, Cancel};
    for (int buttons = 0; buttons < 6; ++buttons)
        EXPECT_EQ(HostDialogs()->MessageBox(TMessageRequest::FromStyle("Delete?", "", buttons + 32)), answers[buttons]);
    EXPECT_FALSE(HostDialogs()->InputBox({.Value = "preset"}));
}

TEST(HostDialogs, AHostReceivesTheMessages)
{
    struct TRecorder : THostDialogs {
        TMessageAnswer MessageBox(const TMessageRequest& request) override
        {
            Shown.append(request.Text);
            return TMessageAnswer::Ok;
        }
        QStringList Shown;
    };
    // The test keeps its own share, so the recorder can be read after the host is unset. Unsetting
    // it also restores the hostless state for later tests.
    const auto recorder = std::make_shared<TRecorder>();
    SetHostDialogs(recorder);
    ShowMessage("seen");
    SetHostDialogs(nullptr);
    ShowMessage("unseen");
    EXPECT_EQ(recorder->Shown, QStringList{"seen"});
}

} // namespace Quillax::Test
