/*
 * Builds the three pages of the text find action and the single page of the text replace action.
 * The find pages work together while unsaved: the first answers questions about its controls
 * through a small interface, and the others look it up as a sibling whenever a rule is evaluated.
 * Their captions and enabled states thus follow the search as it is typed, not as it was last
 * stored. The replace page stands alone and has its own rules.
 */
#include "Core/Design/Page.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/Text/TextFindAction.h"
#include "PlugIns/FileAndMiscPackage/Text/TextReplaceAction.h"

namespace Quillax {

namespace {

// Upper limit of the count boxes; with 0 as the lower one they cover every non-negative int.
constexpr int LargestCount = std::numeric_limits<int>::max();

/// What the other pages of the action need to know of the search, as it is being edited.
class IJQTextFindFrame {
public:
    virtual bool RegExpEnabled() const = 0;
    virtual bool WildCardsEnabled() const = 0;
    virtual bool UsingFileSet() const = 0;
    virtual bool UsingVariable() const = 0;

protected:
    // Protected and not virtual: nobody can delete a page through this interface, and its lifetime
    // stays with whoever owns the page.
    ~IJQTextFindFrame() = default;
};

class TTextFindFrame : public TActionPage, public IJQTextFindFrame {
    using T = TJQTextFindAction;

public:
    // Both steps fill the control pointers that the interface methods dereference, so those
    // methods may be called only after construction.
    TTextFindFrame() : TActionPage("Find String")
    {
        AddSource();
        AddSearchString();
    }

    bool RegExpEnabled() const override { return FRegExp->IsChecked(); }
    // Regular expressions win. The wildcard box can stay ticked while it is disabled, so its tick
    // alone does not mean that wildcards apply.
    bool WildCardsEnabled() const override { return !RegExpEnabled() && FWildcards->IsChecked(); }
    bool UsingFileSet() const override { return FFileSet->IsChecked(); }
    bool UsingVariable() const override { return FVariable->IsChecked(); }

private:
    void AddSource()
    {
        Group("Source");
        // Joins two flags into one choice: file is {false, false}, variable {true, false} and file
        // set {false, true}. No button stands for both flags set.
        auto& source = RadioGroup(Together(&T::UseVariable, &T::UseFileSet));
        auto& file = source.Add("rbFile", "Search in file:", {false, false});
        FileEdit("txtFilename", &T::SourcePath, "Select File to Find In", "All Files|*.*").Indent().EnabledBy(file);
        FVariable = &source.Add("rbVariable", "Search in variable contents:", {true, false});
        VariablePicker("cmbVariables", &T::JQVariable, {.EditableOnly = false}).Indent().EnabledBy(*FVariable);
        FFileSet = &source.Add("rbFileSet", "Search in files from FileSet:", {false, true});
        FileSetPicker("cmbFileSets", &T::FileSetName).Indent().EnabledBy(*FFileSet);
    }

    void AddSearchString()
    {
        Group("Search string");
        Memo("txtSearchString", &T::SearchString).WantTabs();
        FRegExp = &CheckBox("chkRegExp", "Match as regular expression", &T::MatchRegExpr);
        // A rule that is evaluated again as the box changes, not a copy of its present state. It
        // needs FRegExp, so that box has to be created first.
        const TWhen literal = !*FRegExp;
        CheckBox("chkCaseSensitive", "Case sensitive", &T::CaseSensitive).EnabledBy(literal);
        FWildcards = &CheckBox("chkWildcards", "Use wildcards * and ?", &T::MatchWildcards).Beside().EnabledBy(literal);
        auto& words = CheckBox("chkWholeWords", "Whole words only", &T::WholeWords);
        auto& lines = CheckBox("chkWholeLines", "Whole lines only", &T::WholeLinesOnly).Beside().Excludes(words);
        // With a literal search and both boxes ticked, this rule disables the words box, and the
        // rule for lines gives !true || true, so lines stays enabled. Unticking lines then frees
        // words, and lines is disabled until words is unticked.
        words.EnabledBy(literal && !lines);
        // A project may have both set, and must not lock both boxes.
        lines.EnabledBy(literal && (!words || lines));
        DropDown("cmbMatchType", &T::MatchType, {"All", "First Only", "Last Only"}).Label("Match instances:");
    }

    TRadioControl* FVariable = nullptr;
    TRadioControl* FFileSet = nullptr;
    TCheckControl* FRegExp = nullptr;
    TCheckControl* FWildcards = nullptr;
};

/// A page whose rules depend on the "Find String" page.
class TTextFindDependentFrame : public TActionPage {
protected:
    using T = TJQTextFindAction;
    using TActionPage::TActionPage;

    // Turns a question to the "Find String" page into a rule. The sibling is looked up at each
    // evaluation, so this page can be built before the other exists. Without a sibling the answer
    // is false, which makes a negated rule true.
    TWhen Search(bool (IJQTextFindFrame::*question)() const) const
    {
        return [this, question] {
            const auto* page = Sibling<IJQTextFindFrame>();
            return page && (page->*question)();
        };
    }

    // Captures by value, because the condition and the strings are often temporaries or locals of
    // the caller and the result is used long after they are gone.
    static TTextSource Either(const TWhen& condition, const QString& yes, const QString& no)
    {
        return [=] { return condition() ? yes : no; };
    }
};

class TTextFindReplaceFrame : public TTextFindDependentFrame {
public:
    TTextFindReplaceFrame() : TTextFindDependentFrame("Replace")
    {
        using enum TJQReplaceMode;
        // The output group comes first, both on the page and in code, since the rules below are
        // built from its buttons.
        const TRadioGroup& mode = AddOutput();
        // Index 0 is "Do not replace text", so that button has to remain the first one added.
        const TWhen replaces = !mode[0];
        const TWhen isRegExp = Search(&IJQTextFindFrame::RegExpEnabled);

        Group("Replacement string");
        Memo("txtReplaceString", &T::ReplacementText).WantTabs().EnabledBy(replaces);
        CheckBox("chkExpandVars", "Expand variable names in replacement string", &T::ExpandVarsWhenReplacing)
            .EnabledBy(replaces);
        // Needs a replacement to be made and either kind of pattern. The caption asks only about
        // regular expressions, which is enough because WildCardsEnabled is false while they are
        // on. With a plain search the box is disabled and shows the wildcard text. The doubled
        // ampersand is how a Qt caption displays a single one.
        CheckBox("chkSubstitute", {}, &T::Substitute)
            .EnabledBy(replaces && (isRegExp || Search(&IJQTextFindFrame::WildCardsEnabled)))
            .CaptionFrom(Either(isRegExp, "Substitute regular expression matches (syntax is $&&, $0, $1, $2, etc.)",
                                "Substitute wildcard matches (syntax is $1, $2, etc.)"));
        // A byte order mark belongs to a file, so the box is off when the result goes to a
        // variable or nothing is replaced.
        CheckBox("chkWriteBOM", "Always write Byte Order Mark. (Turn off to keep input file setting)", &T::WriteBOM)
            .EnabledBy(mode.Is(trOriginalFile) || mode.Is(trDestinationFile));
    }

private:
    TRadioGroup& AddOutput()
    {
        // A file set can yield many sources, so a single destination file or variable is not
        // offered for it; writing back to the source remains.
        const TWhen singleSource = !Search(&IJQTextFindFrame::UsingFileSet);
        // Picks the wording by the kind of source. For a variable the second button reads "Replace
        // text and write back to variable"; for a file or a file set it ends in "back to source
        // file".
        const auto caption = [&](const QString& forFile, const QString& forVariable) {
            return Either(Search(&IJQTextFindFrame::UsingVariable), "Replace text and write " + forVariable,
                          "Replace text and write " + forFile);
        };
        Group("Output");
        auto& mode = RadioGroup(&T::ReplacementMode);
        mode.Add("rbNoReplace", "Do not replace text");
        mode.Add("rbOriginal", {}).CaptionFrom(caption("back to source file", "back to variable"));
        auto& toFile =
            mode.Add("rbDestFile", {}).CaptionFrom(caption("to other file:", "to file:")).EnabledBy(singleSource);
        // Asks for both conditions because the button can still be checked after a switch to a
        // file set has disabled it.
        Edit("edtDestinationFile", &T::DestinationFile)
            .Save("Select Destination File")
            .Indent()
            .EnabledBy(toFile && singleSource);
        auto& toVariable = mode.Add("rbDestVariable", {})
                               .CaptionFrom(caption("to variable:", "to other variable:"))
                               .EnabledBy(singleSource);
        VariablePicker("cmbDestVariable", &T::DestinationVariable).Indent().EnabledBy(toVariable && singleSource);
        return mode;
    }
};

class TTextFindBehaviourFrame : public TTextFindDependentFrame {
public:
    TTextFindBehaviourFrame() : TTextFindDependentFrame("Behaviour")
    {
        Group("Behaviour");
        auto& behaviour = RadioGroup(&T::TextFindBehaviour);
        behaviour.Add("rbDontFail", "Don't fail based on number of matches");
        // Added without a caption, as the wording depends on a count box that does not exist yet.
        AddThreshold(behaviour.Add("rbFailOnLess", {}), "LESS", "spiLessCount", &T::FailMatchCount);
        AddThreshold(behaviour.Add("rbFailOnMore", {}), "MORE", "spiMoreCount", &T::FailOnMoreMatchCount);
        auto& intoVariable = behaviour.Add("rbPutIntoVar", "Put match count into variable");
        VariablePicker("cbMatchIntoVar", &T::PutCountIntoVar).Indent().EnabledBy(intoVariable);

        // Counting in total or per file makes a difference only with a file set, so the whole
        // group follows that choice.
        Group("Matches").EnabledBy(Search(&IJQTextFindFrame::UsingFileSet));
        RadioGroup(&T::FileSetCountAllMatches, {{"rbCountAll", "Count total matches for all files", true},
                                                {"rbCountEach", "Count matches for each file", false}});
    }

private:
    // Adds the count box beside the button and words both to fit the number. A count of 1 gives
    // "Fail if there is LESS than 1 match."; 0 and 2 give "Fail if there are LESS than" and
    // "matches."
    void AddThreshold(TRadioControl& button, const QString& side, const QString& name, int T::*threshold)
    {
        auto& count = SpinEdit(name, threshold, 0, LargestCount).Beside().EnabledBy(button);
        const TWhen isOne = [&count] { return count.Number() == 1; };
        button.CaptionFrom(Either(isOne, "Fail if there is " + side + " than", "Fail if there are " + side + " than"));
        count.SuffixFrom(Either(isOne, "match.", "matches."));
    }
};

class TfrmTextReplace : public TActionPage {
public:
    TfrmTextReplace() : TActionPage("Details")
    {
        using T = TTextReplaceAction;
        const QString filter = "Text Files (*.txt)|*.txt|INI Files (*.ini)|*.ini|All Files (*.*)|*.*";
        Group("Files");
        FileEdit("txtFilename", &T::Filename, "Select File", filter, "*.*").LabelAbove("Filename:");
        Edit("txtNewFileName", &T::NewFileName)
            .Save("Select File", filter, "*.*")
            .LabelAbove("New filename (leave blank to overwrite original file):");

        Group("Replace options");
        CheckBox("chkReplaceVariables", "Replace variables", &T::DoReplaceVariables);
        auto& replaceText = CheckBox("chkReplaceText", "Replace text", &T::DoReplaceText).Beside();
        CheckBox("chkWriteBOM", "Write byte order mark", &T::WriteBOM).Beside();

        // The rule is set on the group, so it covers all the search options and no control needs
        // to repeat it.
        Group("Replace text options").EnabledBy(replaceText);
        Edit("txtSearch", &T::SearchText).Label("Search text:");
        Edit("txtReplace", &T::ReplaceText).Label("Replace text:");
        SpinEdit("rsReplaceCount", &T::DoRepeat, 0, LargestCount).Label("Max replacements:").Suffix("(0 = Unlimited)");
        CheckBox("chkFailMin", "Fail if less than", &T::FailOnFewReplacements);
        SpinEdit("spnFailMin", &T::FailMinimumCount, 0, LargestCount).Beside().Suffix("replacements made");
        auto& caseSensitive = CheckBox("chkCaseSensitive", "Case sensitive", &T::CaseSensitive);
        auto& wholeWords = CheckBox("chkWholeWords", "Replace whole words only", &T::WholeWordsOnly);
        auto& regExp = CheckBox("chkRegExp", "Match search string as regular expression", &T::MatchRegularExpression);
        // Set at the end because the box these two depend on is created after them.
        caseSensitive.EnabledBy(!regExp);
        wholeWords.EnabledBy(!regExp);
    }
};

} // namespace

void RegisterTextSearchDesign()
{
    RegisterPages<TTextReplaceAction, TfrmTextReplace>();
    // The three pages are registered together for one action, which makes them siblings; the last
    // two rely on finding the first.
    RegisterPages<TJQTextFindAction, TTextFindFrame, TTextFindReplaceFrame, TTextFindBehaviourFrame>();
}

} // namespace Quillax
