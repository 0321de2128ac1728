using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;

namespace Quillax.Actions.Hosting
{
    /// <summary>
    /// Finds assemblies in the domain's private paths. They are loaded from their bytes: the runtime would map the
    /// file, which nothing here keeps from being overwritten while its code runs.
    /// </summary>
    static class PrivateAssemblies
    {
        static readonly List<string> folders = new List<string>();
        static readonly Dictionary<string, Assembly> loaded =
            new Dictionary<string, Assembly>(StringComparer.OrdinalIgnoreCase);

        public static void AppendPath(string folder)
        {
            lock (loaded)
                folders.Add(Path.Combine(AppDomain.CurrentDomain.BaseDirectory, folder));
        }

        /// <summary>Null when no folder has it.</summary>
        public static Assembly Resolve(string displayName)
        {
            string name = displayName.Split(',')[0].Trim();
            lock (loaded) {
                Assembly assembly;
                if (loaded.TryGetValue(name, out assembly))
                    return assembly;
                string file = folders.Where(Directory.Exists).Select(folder => Find(folder, name))
                                     .FirstOrDefault(found => found != null);
                return file == null ? null : loaded[name] = Assembly.Load(File.ReadAllBytes(file));
            }
        }

        /// <summary>The names of assemblies ignore case.</summary>
        static string Find(string folder, string name)
        {
            return Directory.GetFiles(folder).OrderBy(file => file, StringComparer.Ordinal).FirstOrDefault(file =>
                Path.GetFileName(file).Equals(name + ".dll", StringComparison.OrdinalIgnoreCase) ||
                Path.GetFileName(file).Equals(name + ".exe", StringComparison.OrdinalIgnoreCase));
        }
    }
}
