#pragma once

#include "Core/ActionBase/Action.h"
#include "Support/Run.h"

namespace Quillax::Test {

/// A test that runs once for each of the two languages.
class TBothLanguages : public testing::TestWithParam<const char*> {
protected:
    QString Language() const { return GetParam(); }
    bool IsJavaScript() const { return Language() == "JavaScript"; }
    QString Pick(const QString& javaScript, const QString& vbScript) const
    {
        return IsJavaScript() ? javaScript : vbScript;
    }

    /// A probe whose BeforeAction is the text of this test's language.
    TNode Scripted(const QString& javaScript, const QString& vbScript, const QString& name = "A") const
    {
        return Step(name).Script("BeforeAction", Pick(javaScript, vbScript), Language());
    }
    /// For statements that read alike in both.
    TNode Scripted(const QString& text) const { return Scripted(text, text); }
};

#define FOR_BOTH_LANGUAGES(Suite)                                                                                      \
    class Suite : public TBothLanguages {};                                                                            \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values("JavaScript", "VBScript"),                                       \
                             [](const auto& info) { return std::string(info.param); })

} // namespace Quillax::Test
