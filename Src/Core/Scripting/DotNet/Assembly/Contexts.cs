// The objects of the core that an action's code is handed. They are those that scripts see, and a failure inside one
// is a COMException. An indexer named "Default" stands for the object's default member.

using System.Runtime.CompilerServices;

namespace Quillax.Actions
{
    public enum StatusTag { Information, Success, Warning, Error, Debug }
    public enum PropertyType { String, Strings, Integer, Boolean, DateTime, Double }
    public enum Quoted { None, Single, Double, AutoSingle, AutoDouble }

    /// <summary>Good for the one call that it is given to.</summary>
    public interface ICustomActionContext
    {
        IActionInfo Action { get; }
        IPropertyStore Properties { get; }
        dynamic PropertySetService { get; }
        dynamic ProjectObjectService { get; }
        dynamic FileSetService { get; }

        string ExpandExpression(string text, bool raiseExceptions = true);
        object GetVariable(string name);
        void SetVariable(string name, object value);
        IVariablesList GetVariablesList(bool editableOnly = false);
        IOptionsObject GetOptionsObject(string category, string name);
        string EncryptString(string text);
        string DecryptString(string text);
        void SendLogMessage(string text, StatusTag tag = StatusTag.Information);
    }

    public interface ICustomActionExecuteContext : ICustomActionContext
    {
        bool IsStopSignalled { get; }

        /// <summary>False after logging the problem.</summary>
        bool TryExpandExpression(string propertyName, string text, bool required, out string expanded);
        void SendProgressMessage(string text, int percent);
        void StartMessageGroup(string title);
        void EndMessageGroup();
        void SetLogTitle(string title);
        void SendStringMetric(string category, string name, string value);
        void SendIntegerMetric(string category, string name, int value);
        ICustomActionEvents GetScriptEvents();
        bool ExecuteScriptEvent(string eventName);
    }

    public interface ICustomActionValidateContext : ICustomActionContext
    {
        void SendValidationErrorMessage(string propertyName, string message);
        void SendOptionsValidationError(string message);
        /// <summary>False after reporting the problem.</summary>
        bool TryExpandExpressionValidate(string propertyName, string text, bool required, out string expanded);
    }

    public interface ICustomActionDesignTimeContext : ICustomActionContext { }
    public interface ICustomActionMailboxContext : ICustomActionContext { }

    public interface IActionInfo
    {
        bool Enabled { get; set; }
        bool IgnoreFailure { get; set; }
        string Description { get; set; }
        string Comment { get; set; }
        int PauseInterval { get; set; }
        int MaxRetryAttempts { get; set; }
        int RetryPauseInterval { get; set; }
        bool SuppressStatusMessages { get; set; }
        string LogToVariable { get; set; }
        string ExecuteConditionScriptText { get; set; }
        string ExecuteConditionScriptLang { get; set; }
        string Copyright { get; }
        bool CanTimeout { get; }
        bool EnableTimeout { get; set; }
        int TimeoutLength { get; set; }
        /// <summary>Null but while a program is being prepared.</summary>
        ICustomEnvironmentBlock EnvironmentBlock { get; }
    }

    public interface IPropertyStore
    {
        [IndexerName("Default")] object this[string name] { get; set; }
        int Count { get; }
        int IndexOf(string name);
        IProperty Item(int index);
    }

    public interface IProperty
    {
        string Name { get; }
        PropertyType PropertyType { get; }
        object Value { get; set; }
        string AsString { get; set; }
    }

    public interface IOptionsObject
    {
        IPropertyStore Properties { get; }
        string Name { get; }
        string Category { get; }
        string SearchKeywords { get; }
    }

    public interface IStringsObject
    {
        [IndexerName("Default")] string this[int index] { get; set; }
        int Count { get; }
        string Text { get; set; }
        string CommaText { get; set; }
        int Add(string line);
        void Insert(int index, string line);
        void Delete(int index);
        void Clear();
        int IndexOf(string line);
        int IndexOfName(string name);
        string Names(int index);
        string Values(string name);
        string ValueFromIndex(int index);
        void LoadFromFile(string fileName);
    }

    public interface IVariablesList
    {
        [IndexerName("Default")] string this[int index] { get; }
        int Count { get; }
    }

    public interface ICustomActionEvents
    {
        int Count { get; }
        ICustomActionEvent ActionEvents(int index);
        ICustomActionEvent ActionEventsByName(string name);
    }

    public interface ICustomActionEvent
    {
        string EventName { get; }
        int ParameterCount { get; }
        string ParameterNames(int index);
        [IndexerName("ParameterValues")] object this[string name] { get; set; }
    }

    public interface ICommandLineBuilder
    {
        int Count { get; }
        string AsString { get; }
        string AsLogString { get; }
        string DefValueSep { get; set; }
        string DefArgSep { get; set; }
        IArgument AddArgument(string name, string value = "", Quoted quoted = Quoted.AutoDouble);
        IArgument AddPasswordArgument(string name, string value, Quoted quoted = Quoted.AutoDouble);
        IArgument GetArgument(int index);
        IArgument GetArgumentByName(string name);
        void RemoveArgument(IArgument argument);
        void RemoveArgumentByName(string name);
    }

    public interface IArgument
    {
        string Name { get; set; }
        string Value { get; set; }
        string NameSep { get; set; }
        string Sep { get; set; }
        Quoted Quoted { get; set; }
        bool QuoteName { get; set; }
        string AsString { get; }
    }

    public interface ICustomEnvironmentBlock
    {
        void Clear();
        void LoadCurrentEnvironmentBlock();
        void AddOrSet(string name, string value);
        void RemoveVariable(string name);
    }
}
