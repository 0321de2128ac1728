// What the class behind a .NET action implements. An exception fails the step that made the call.

namespace Quillax.Actions
{
    /// <summary>A standard action, or a decision, whose Execute answers whether the children run.</summary>
    public interface ICustomAction
    {
        bool Validate(ICustomActionValidateContext context);
        bool Execute(ICustomActionExecuteContext context);
        bool GetCanTerminate();
        /// <summary>Comes on another thread, while Execute runs.</summary>
        void Terminate(ICustomActionExecuteContext context);
    }

    /// <summary>An action that runs a program. The calls come in this order, and false ends it as failed.</summary>
    public interface ICustomExecuteAction
    {
        bool Validate(ICustomActionValidateContext context);
        string GetExecutable(ICustomActionExecuteContext context);
        /// <summary>When empty, the program's folder.</summary>
        string GetStartDir(ICustomActionExecuteContext context);
        bool GetCommandLine(ICustomActionExecuteContext context, ICommandLineBuilder builder);
        bool BeforeExecute(ICustomActionExecuteContext context, ICommandLineBuilder builder, ref bool redirectStdOut,
                           ref bool redirectStdErr, ref bool liveCapture, ref bool hideWindow,
                           ref bool waitForCompletion);
        void OnStdOut(ICustomActionExecuteContext context, string text);
        void OnStdErr(ICustomActionExecuteContext context, string text);
        /// <summary>Chooses between the last two, whose answer is the action's.</summary>
        bool InterpretResult(ICustomActionExecuteContext context, int exitCode);
        bool OnSuccess(ICustomActionExecuteContext context, int exitCode);
        bool OnFailure(ICustomActionExecuteContext context, int exitCode);
    }

    /// <summary>A loop with a pass for each item. Iterations count from 1.</summary>
    public interface ICustomIteratorAction
    {
        bool Validate(ICustomActionValidateContext context);
        bool InitialiseIterator(ICustomActionExecuteContext context, IStringsObject items);
        string GetCurrentValue(ICustomActionExecuteContext context, IStringsObject items, int iteration);
        bool IsVariableCompulsory(ICustomActionExecuteContext context);
    }

    public interface ICustomActionDesignTime
    {
        void Loaded(ICustomActionDesignTimeContext context);
        void PropertiesChanged(ICustomActionDesignTimeContext context);
    }

    public interface ICustomActionDesignTimeCleanup
    {
        /// <summary>The object is about to be dropped. When its action is too, the context has only Properties.</summary>
        void CleanUp(ICustomActionDesignTimeContext context);
    }

    public interface ICustomActionRenameVariables
    {
        /// <summary>The names are lines of the form "old=new".</summary>
        void RenameVariables(ICustomActionDesignTimeContext context, IStringsObject names);
    }

    /// <summary>Both ends of the exchange of messages between an action and its object.</summary>
    public interface ICustomActionMailbox
    {
        void AttachMailbox(ICustomActionMailbox mailbox);
        void DetachMailbox(ICustomActionMailbox mailbox);
        void DeliverMessage(ICustomActionMessage message, ICustomActionMailboxContext context);
    }

    public interface ICustomActionMessage
    {
        string Name { get; set; }
        string Params { get; set; }
    }

    public class CustomActionMessage : ICustomActionMessage
    {
        public string Name { get; set; }
        public string Params { get; set; }
    }
}
