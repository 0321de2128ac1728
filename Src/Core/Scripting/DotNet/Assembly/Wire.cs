using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace Quillax.Actions.Hosting
{
    /// <summary>The messages to and from the core, and the objects that they mention. Wire.h has the layout.</summary>
    static class Wire
    {
        enum Tag : byte { Empty, Boolean, Int32, Int64, Double, Date, String, Array, CoreObject, ManagedObject }

        sealed class Export
        {
            public object Object;
            public long Handle;
            public int Count;
        }

        sealed class Identity : IEqualityComparer<object>
        {
            bool IEqualityComparer<object>.Equals(object a, object b) => ReferenceEquals(a, b);
            int IEqualityComparer<object>.GetHashCode(object value) => RuntimeHelpers.GetHashCode(value);
        }

        const int MaxDepth = 64;

        static readonly object gate = new object();
        static readonly Dictionary<long, Export> exportsByHandle = new Dictionary<long, Export>();
        static readonly Dictionary<object, Export> exportsByObject = new Dictionary<object, Export>(new Identity());
        static readonly Dictionary<long, WeakReference> imports = new Dictionary<long, WeakReference>();
        static readonly List<long> released = new List<long>();
        static long lastHandle;

        public static IntPtr Write(object value)
        {
            var stream = new MemoryStream();
            var writer = new BinaryWriter(stream);
            writer.Write(0);
            WriteValue(writer, value, 0);
            lock (gate) {
                writer.Write(released.Count);
                released.ForEach(writer.Write);
                released.Clear();
            }
            int size = (int)stream.Length;
            IntPtr message = Marshal.AllocHGlobal(size);
            Marshal.Copy(stream.GetBuffer(), 0, message, size);
            Marshal.WriteInt32(message, size);
            return message;
        }

        static void WriteValue(BinaryWriter writer, object value, int depth)
        {
            Func<Tag, BinaryWriter> tagged = tag => {
                writer.Write((byte)tag);
                return writer;
            };
            NativeObject native = NativeProxy.Unwrap(value);
            if (native != null) {
                tagged(Tag.CoreObject).Write(native.Handle);
            } else if (value is Array) {
                if (depth > MaxDepth)
                    throw new ArgumentException("An array is nested too deeply, or contains itself.");
                tagged(Tag.Array).Write(((Array)value).Length);
                foreach (object element in (IEnumerable)value)
                    WriteValue(writer, element, depth + 1);
            } else {
                WriteSingle(tagged, value);
            }
        }

        static void WriteSingle(Func<Tag, BinaryWriter> tagged, object value)
        {
            switch (value == null ? TypeCode.Empty : Type.GetTypeCode(value.GetType())) {
            case TypeCode.Empty:
            case TypeCode.DBNull:
                tagged(Tag.Empty);
                break;
            case TypeCode.Boolean:
                tagged(Tag.Boolean).Write((bool)value);
                break;
            case TypeCode.UInt32:
            case TypeCode.Int64:
                tagged(Tag.Int64).Write(Convert.ToInt64(value));
                break;
            case TypeCode.UInt64:
            case TypeCode.Single:
            case TypeCode.Double:
            case TypeCode.Decimal:
                tagged(Tag.Double).Write(Convert.ToDouble(value));
                break;
            case TypeCode.DateTime:
                tagged(Tag.Date).Write(((DateTime)value).ToOADate());
                break;
            case TypeCode.Char:
            case TypeCode.String:
                WriteText(tagged(Tag.String), value.ToString());
                break;
            case TypeCode.Object:
                tagged(Tag.ManagedObject).Write(HandleOf(value));
                break;
            default:
                tagged(Tag.Int32).Write(Convert.ToInt32(value));
                break;
            }
        }

        // As code units, since an encoder would replace a lone surrogate.
        static void WriteText(BinaryWriter writer, string text)
        {
            var bytes = new byte[text.Length * 2];
            Buffer.BlockCopy(text.ToCharArray(), 0, bytes, 0, bytes.Length);
            writer.Write(text.Length);
            writer.Write(bytes);
        }

        static string ReadText(BinaryReader reader)
        {
            var units = new char[reader.ReadInt32()];
            Buffer.BlockCopy(reader.ReadBytes(units.Length * 2), 0, units, 0, units.Length * 2);
            return new string(units);
        }

        public static object Read(IntPtr message)
        {
            var bytes = new byte[Marshal.ReadInt32(message)];
            Marshal.Copy(message, bytes, 0, bytes.Length);
            var reader = new BinaryReader(new MemoryStream(bytes, sizeof(int), bytes.Length - sizeof(int)));
            object value = ReadValue(reader);
            for (int count = reader.ReadInt32(); count > 0; --count)
                Unexport(reader.ReadInt64());
            return value;
        }

        static object ReadValue(BinaryReader reader)
        {
            switch ((Tag)reader.ReadByte()) {
            case Tag.Boolean: return reader.ReadBoolean();
            case Tag.Int32: return reader.ReadInt32();
            case Tag.Int64: return reader.ReadInt64();
            case Tag.Double: return reader.ReadDouble();
            case Tag.Date: return DateTime.FromOADate(reader.ReadDouble());
            case Tag.String: return ReadText(reader);
            case Tag.Array: return Enumerable.Range(0, reader.ReadInt32()).Select(_ => ReadValue(reader)).ToArray();
            case Tag.CoreObject: return Import(reader.ReadInt64());
            case Tag.ManagedObject: return Exported(reader.ReadInt64());
            default: return null;
            }
        }

        static long HandleOf(object value)
        {
            lock (gate) {
                Export export;
                if (!exportsByObject.TryGetValue(value, out export)) {
                    export = new Export { Object = value, Handle = ++lastHandle };
                    exportsByObject[value] = exportsByHandle[export.Handle] = export;
                }
                ++export.Count;
                return export.Handle;
            }
        }

        static object Exported(long handle)
        {
            lock (gate)
                return exportsByHandle[handle].Object;
        }

        static void Unexport(long handle)
        {
            lock (gate) {
                Export export = exportsByHandle[handle];
                if (--export.Count > 0)
                    return;
                exportsByHandle.Remove(handle);
                exportsByObject.Remove(export.Object);
            }
        }

        static NativeObject Import(long handle)
        {
            lock (gate) {
                WeakReference known;
                var native = imports.TryGetValue(handle, out known) ? (NativeObject)known.Target : null;
                if (native != null)
                    released.Add(handle);
                else
                    imports[handle] = new WeakReference(native = new NativeObject(handle));
                return native;
            }
        }

        /// <summary>The next message says so, which keeps the core's objects from dying on the finalizer's thread.</summary>
        public static void Release(long handle)
        {
            lock (gate) {
                WeakReference known;
                if (imports.TryGetValue(handle, out known) && !known.IsAlive)
                    imports.Remove(handle);
                released.Add(handle);
            }
        }
    }
}
