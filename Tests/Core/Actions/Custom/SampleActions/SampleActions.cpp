// A plug-in with one class for each interface. The last digit of the class ID chooses.

#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/CommandLine.h"
#include "Core/Actions/Custom/ActionCode.h"
#include "Core/ProjectObjects/PropertySets/PropertyStore.h"
#include "Core/Scripting/Contexts/DataObjects.h"
#include "Platform/Threads/Wait.h"

namespace Quillax {
namespace {

using TContext = ICustomActionExecuteContext&;

// The classes below take their instructions from this one property, so an action definition that
// uses them has to declare a property called Text.
QString TextOf(TCustomActionContext& context)
{
    return context.GetProperties()->Find("Text")->Text;
}

// Returns true whatever the text, so that a handler can log and give its result in one expression,
// as OnFailure does.
bool Log(TContext context, const QString& text)
{
    CallMethod(context, "SendLogMessage", {text});
    return true;
}

template <class TInterface>
class TSample : public TJQInterfacedDispatchWrapper, public TInterface {
public:
    bool Validate(ICustomActionValidateContext& context) override
    {
        // The message names the property at fault and the complaint. Sending it does not decide
        // the result, which is worked out separately below.
        if (TextOf(context).isEmpty())
            CallMethod(context, "SendValidationErrorMessage", {"Text", "is empty"});
        return !TextOf(context).isEmpty();
    }
};

class TStandard : public TSample<ICustomAction> {
public:
    bool Execute(TContext context) override
    {
        const QString text = TextOf(context);
        if (text == u"raise")
            throw Exception("as asked");
        // This goes out before the wait, so whoever watches the log knows that Execute has begun.
        Log(context, "Saying " + text);
        // Ends after ten minutes or as soon as Terminate sets the event. Either way the text is
        // not "yes", so the action then fails.
        if (text == u"wait")
            InterruptibleWait(std::chrono::minutes(10), {&FTerminated});
        return text == u"yes";
    }
    bool GetCanTerminate() override { return true; }
    void Terminate(TContext context) override
    {
        Log(context, "Giving up " + TextOf(context));
        FTerminated.Set();
    }

private:
    TEvent FTerminated;
};

class TProgram : public TSample<ICustomExecuteAction> {
public:
    QString GetExecutable(TContext) override { return "/bin/sh"; }
    QString GetStartDir(TContext) override { return {}; }
    bool GetCommandLine(TContext context, ICommandLineBuilder& builder) override
    {
        // The shell gets the whole of "Text" as one quoted argument after -c. A null from the
        // builder becomes false.
        return builder.AddArgument("-c", TextOf(context), TQuoted::qtDouble) != nullptr;
    }
    bool BeforeExecute(TContext context, ICommandLineBuilder&, TProgramFlags& flags) override
    {
        // A text such as "echo x >&2" turns both flags on, and one without ">&2" turns both off.
        flags.LiveCapture = flags.RedirectStdErr = TextOf(context).contains(u">&2");
        return true;
    }
    // Simplifying folds line breaks into single spaces, so output of "a" and "b" on two lines is
    // logged as "out a b".
    void OnStdOut(TContext context, const QString& text) override { Log(context, "out " + text.simplified()); }
    void OnStdErr(TContext context, const QString& text) override { Log(context, "err " + text); }
    bool InterpretResult(TContext, int exitCode) override { return exitCode == 0; }
    bool OnSuccess(TContext, int) override { return true; }
    // Log returns true, so this returns false and the failure stands. An exit code of 3 is logged
    // as "exit 3".
    bool OnFailure(TContext context, int exitCode) override
    {
        return !Log(context, "exit " + QString::number(exitCode));
    }
};

class TIterator : public TSample<ICustomIteratorAction> {
public:
    bool InitialiseIterator(TContext context, IStringsObject& items) override
    {
        items.List.SetCommaText(TextOf(context));
        return true;
    }
    TVariant GetCurrentValue(TContext, IStringsObject& items, int iteration) override
    {
        // Iterations count from 1 and the list from 0. With "a,raise" the first pass gets "a" and
        // the second throws.
        if (items.List[iteration - 1] == u"raise")
            throw Exception("as asked");
        return items.List[iteration - 1];
    }
    bool IsVariableCompulsory(TContext) override { return true; }
};

} // namespace

extern "C" void QuillaxCreateObject(const QString& classID, TRef<IDispatch>& result)
{
    // The ID ends with a brace, so the digit is compared together with it. With another ending,
    // result is left as it was.
    if (classID.endsWith(u"0}"))
        result = Create<TStandard>();
    else if (classID.endsWith(u"1}"))
        result = Create<TProgram>();
    else if (classID.endsWith(u"2}"))
        result = Create<TIterator>();
}

} // namespace Quillax
