// What a script language that lives in an assembly implements, and what it is handed.

namespace Quillax.Actions
{
    /// <summary>An object runs one script.</summary>
    public interface IZQScriptEngine
    {
        /// <summary>The script is to see each constant and parameter by its name, and changes the latter in place.</summary>
        bool Execute(string script, IZQScriptParamCollection constants, IZQScriptParamCollection parameters,
                     IZQScriptCallback callback);
        void SetLibraryPath(string path);
    }

    public interface IZQScriptParamCollection
    {
        int Count { get; }
        string GetName(int index);
        object GetValue(string name);
        /// <summary>Replaces a value of that name.</summary>
        void Add(string name, object value);
    }

    public interface IZQScriptCallback
    {
        void WriteLine(string text);
        void WriteVerboseLine(string text);
        void WriteDebugLine(string text);
        void WriteWarningLine(string text);
        /// <summary>Also fails the script.</summary>
        void WriteErrorLine(string text);
        void WriteProgress(string text, int percent);
        /// <summary>True as soon as the script is to stop, false when the time has passed.</summary>
        bool WaitForTerminate(double milliseconds);
    }
}
