using System;
using System.Collections.Generic;
using System.Linq;
using System.Threading;
using Quillax.Actions;

namespace Acme
{
    public class Standard : ICustomAction, ICustomActionDesignTime, ICustomActionDesignTimeCleanup,
                            ICustomActionRenameVariables, ICustomActionMailbox
    {
#if SECOND
        const string Edition = "second";
#else
        const string Edition = "first";
#endif
        readonly ManualResetEvent terminated = new ManualResetEvent(false);
        readonly List<ICustomActionMailbox> mailboxes = new List<ICustomActionMailbox>();
        int runs;

        static string Text(ICustomActionContext context) => (string)context.Properties["Text"];

        public bool Validate(ICustomActionValidateContext context)
        {
            if (Text(context) == "raise")
                throw new InvalidOperationException("as asked");
            if (Text(context) == "")
                context.SendValidationErrorMessage("Text", "is empty");
            return Text(context) != "";
        }

        bool ICustomAction.Execute(ICustomActionExecuteContext context)
        {
            string text;
            if (!context.TryExpandExpression("Text", Text(context), true, out text))
                return false;
            context.SendLogMessage($"{text} {++runs} {Edition} {AppDomain.CurrentDomain.FriendlyName}", StatusTag.Success);
            switch (text) {
            case "raise": throw new InvalidOperationException("as asked", new FormatException("the cause"));
            case "null": return ((string)null).Length > 0;
            case "wait": return !terminated.WaitOne();
            case "context": return UseContext(context);
            case "busy": return Enumerable.Range(0, 500).All(round => Collect(round) && context.Properties.Item(0).Name == "Text");
            default: return text != "no";
            }
        }

        static bool UseContext(ICustomActionExecuteContext context)
        {
            context.Action.MaxRetryAttempts = 2;
            context.SetVariable("V", $"{context.GetVariable("V")} {context.Action.MaxRetryAttempts} " +
                                     $"{context.Properties.Item(0).PropertyType} {context.FileSetService.GetFileSetIndex("none")} " +
                                     $"{context.Action.EnvironmentBlock == null}");
            try {
                context.ExpandExpression("%Undefined%");
            } catch (System.Runtime.InteropServices.COMException error) {
                return error.Message.Contains("Undefined");
            }
            return false;
        }

        public bool GetCanTerminate() => true;
        public void Terminate(ICustomActionExecuteContext context) => terminated.Set();

        public void Loaded(ICustomActionDesignTimeContext context) { }
        public void PropertiesChanged(ICustomActionDesignTimeContext context) => context.Properties["Text"] = Text(context).Trim();
        public void RenameVariables(ICustomActionDesignTimeContext context, IStringsObject names) =>
            context.Properties["Text"] = names.Values(Text(context));
        public void CleanUp(ICustomActionDesignTimeContext context)
        {
            if (Text(context) == "mail")
                context.Properties["Text"] = $"cleaned with {mailboxes.Count} attached";
        }

        public void AttachMailbox(ICustomActionMailbox mailbox) => mailboxes.Add(mailbox);
        public void DetachMailbox(ICustomActionMailbox mailbox) => mailboxes.Remove(mailbox);
        public void DeliverMessage(ICustomActionMessage message, ICustomActionMailboxContext context)
        {
            foreach (ICustomActionMailbox mailbox in mailboxes)
                mailbox.DeliverMessage(new CustomActionMessage { Name = "re " + message.Name, Params = Text(context) }, context);
        }

        public int Total { get; set; }
        public object Same(object value) => value;
        public string Describe(int number) => "number " + number;
        public string Describe(string text) => "text " + text;
        public string DescriptionOf(dynamic action) => action.Description;
        public string UnloadThrough(dynamic unloader)
        {
            unloader.Unload();
            return "still in " + AppDomain.CurrentDomain.FriendlyName;
        }
        public bool Collect(int round = 0)
        {
            if (round % 50 == 0)
                GC.Collect();
            return true;
        }
    }

    public class Program : ICustomExecuteAction
    {
        public bool Validate(ICustomActionValidateContext context) => true;
        public string GetExecutable(ICustomActionExecuteContext context) => "/bin/sh";
        public string GetStartDir(ICustomActionExecuteContext context) => null;
        public bool GetCommandLine(ICustomActionExecuteContext context, ICommandLineBuilder builder)
        {
            builder.RemoveArgument(builder.AddArgument("--dropped"));
            builder.AddArgument("-c", (string)context.Properties["Text"], Quoted.Double);
            context.Action.EnvironmentBlock.AddOrSet("GIVEN", "given");
            return true;
        }
        public bool BeforeExecute(ICustomActionExecuteContext context, ICommandLineBuilder builder, ref bool redirectStdOut,
                                  ref bool redirectStdErr, ref bool liveCapture, ref bool hideWindow, ref bool wait)
        {
            redirectStdErr = liveCapture = redirectStdOut;
            return true;
        }
        public void OnStdOut(ICustomActionExecuteContext context, string text) => context.SendLogMessage("out " + text);
        public void OnStdErr(ICustomActionExecuteContext context, string text) => context.SendLogMessage("err " + text);
        public bool InterpretResult(ICustomActionExecuteContext context, int exitCode) => exitCode == 4;
        public bool OnSuccess(ICustomActionExecuteContext context, int exitCode) => true;
        public bool OnFailure(ICustomActionExecuteContext context, int exitCode) => false;
    }

    public class Iterator : ICustomIteratorAction
    {
        public bool Validate(ICustomActionValidateContext context) => true;
        public bool InitialiseIterator(ICustomActionExecuteContext context, IStringsObject items)
        {
            items.CommaText = (string)context.Properties["Text"];
            return true;
        }
        public string GetCurrentValue(ICustomActionExecuteContext context, IStringsObject items, int iteration) =>
            items[iteration - 1];
        public bool IsVariableCompulsory(ICustomActionExecuteContext context) => true;
    }

    public class Unmakeable
    {
        public Unmakeable() { throw new NotSupportedException("cannot be made"); }
    }
}

namespace Quillax.PowershellHost
{
    /// <summary>Knows no language: it reports what it is handed.</summary>
    public class ZQPSEngine : IZQScriptEngine
    {
        public bool Execute(string script, IZQScriptParamCollection constants, IZQScriptParamCollection parameters,
                            IZQScriptCallback callback)
        {
            callback.WriteWarningLine($"{script} {constants.GetValue("stError")}");
            parameters.Add("Result", false);
            return true;
        }
        public void SetLibraryPath(string path) { }
    }
}
