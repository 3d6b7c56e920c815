// The interop peer of engine/nrbf: writes the named save cases with the standard BinaryFormatter
// and prints any save file it reads as one canonical line that the C++ side prints the same way.
//
//   mono NrbfPeer.exe write <case> <file>
//   mono NrbfPeer.exe read <file>
//   mono NrbfPeer.exe cases
//
// Canonical line: null, b:true, i:-7, l:5, f:<8 hex bits>, d:<16 hex bits>, s:"<text>" (every
// UTF-16 unit outside printable ASCII, and '"' and '\', as \uXXXX), Entry[{k=v},...],
// MemberSave[{g=v},null,...], List<Int32>(capacity,version)[...], Vector3(x,y,z),
// Vector3Int(x,y,z), Quaternion(x,y,z,w), Class(<type name>){field=v,...} for an adaptable class
// (its fields in declaration order); any other object prints as ?<type name>.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using korvane.MVVM.Runtime;
using korvane.Saving.Runtime;
using Entry = korvane.Saving.Runtime.AdaptableSave.Entry;
using MemberSave = korvane.MVVM.Runtime.DataModel.MemberSave;

public static class NrbfPeer
{
    sealed class Vector3Surrogate : ISerializationSurrogate
    {
        public void GetObjectData(object obj, SerializationInfo info, StreamingContext context)
        {
            var v = (engine.Vector3)obj;
            info.AddValue("x", v.x);
            info.AddValue("y", v.y);
            info.AddValue("z", v.z);
        }

        public object SetObjectData(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector)
        {
            return new engine.Vector3(info.GetSingle("x"), info.GetSingle("y"), info.GetSingle("z"));
        }
    }

    sealed class Vector3IntSurrogate : ISerializationSurrogate
    {
        public void GetObjectData(object obj, SerializationInfo info, StreamingContext context)
        {
            var v = (engine.Vector3Int)obj;
            info.AddValue("x", v.x);
            info.AddValue("y", v.y);
            info.AddValue("z", v.z);
        }

        public object SetObjectData(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector)
        {
            return new engine.Vector3Int(info.GetInt32("x"), info.GetInt32("y"), info.GetInt32("z"));
        }
    }

    sealed class QuaternionSurrogate : ISerializationSurrogate
    {
        public void GetObjectData(object obj, SerializationInfo info, StreamingContext context)
        {
            var q = (engine.Quaternion)obj;
            info.AddValue("x", q.x);
            info.AddValue("y", q.y);
            info.AddValue("z", q.z);
            info.AddValue("w", q.w);
        }

        public object SetObjectData(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector)
        {
            return new engine.Quaternion(info.GetSingle("x"), info.GetSingle("y"), info.GetSingle("z"), info.GetSingle("w"));
        }
    }

    static BinaryFormatter CreateFormatter()
    {
        var selector = new SurrogateSelector();
        var all = new StreamingContext(StreamingContextStates.All);
        selector.AddSurrogate(typeof(engine.Vector3), all, new Vector3Surrogate());
        selector.AddSurrogate(typeof(engine.Vector3Int), all, new Vector3IntSurrogate());
        selector.AddSurrogate(typeof(engine.Quaternion), all, new QuaternionSurrogate());
        return new BinaryFormatter(selector, all);
    }

    // --- cases -------------------------------------------------------------------------------

    // Every string of a case is a fresh instance, as in the golden files, unless a case says so.
    static string S(string text) { return new string(text.ToCharArray()); }

    static Entry E(string key, object value) { return new Entry(S(key), value); }
    static MemberSave M(string guid, object data) { return new MemberSave(S(guid), data); }

    static List<T> ListOf<T>(params T[] items)
    {
        var list = new List<T>();
        foreach (var item in items) list.Add(item);
        return list;
    }

    static string MemberGuid(int n) { return "0d3b5f0a-1111-4a2b-8c3d-0000000000" + n.ToString("00"); }

    static object Build(string name)
    {
        switch (name)
        {
        case "empty":
            return new Entry[0];
        case "static_container":
            return new[] {
                E("coins", 42), E("playerName", S("Zoë")), E("volume", 0.75f),
                E("tutorialDone", true), E("negative", -7),
            };
        case "data_model":
            return new[] {
                E("6f1c2a8e-2b7d-4c1e-9a55-0c3f1e2d4b6a", new[] {
                    M(MemberGuid(1), 150), M(MemberGuid(2), S("abc")), M(MemberGuid(3), 2.5f),
                    M(MemberGuid(4), 1234567890123L), M(MemberGuid(5), 0.1), M(MemberGuid(6), false),
                    M(MemberGuid(7), null),
                }),
            };
        case "data_model_lists":
            return new[] {
                E("b0000000-0000-4000-8000-000000000001", new[] {
                    M("ints", ListOf(3, 1, 2)), M("names", ListOf(S("x"), S("y"))),
                    M("flags", ListOf(true, false)), M("empty", ListOf<int>()),
                }),
            };
        case "save_package":
            return new[] {
                E("Wallet", new[] { E("coins", 5), E("gems", 9) }),
                E("Settings", new[] { E("music", true) }),
            };
        case "unicode":
            return new[] {
                E("café", S("crème brûlée")), E("日本語", S("東京")), E("emoji", S("a😀b🎮")),
                E("", S("")), E("quote\"back\\slash", S("tab\tnul\0end")),
            };
        case "long_array": {
            var entries = new Entry[300];
            for (int i = 0; i < entries.Length; i++) entries[i] = E("k" + i, i * 7 - 1000);
            return entries;
        }
        case "member_nulls": {
            var members = new List<MemberSave>();
            members.Add(null);
            members.Add(M("a", 1));
            members.Add(null);
            members.Add(null);
            members.Add(M("b", null));
            for (int i = 0; i < 255; i++) members.Add(null);
            members.Add(M("c", 3));
            for (int i = 0; i < 256; i++) members.Add(null);
            members.Add(M("d", 4));
            for (int i = 0; i < 300; i++) members.Add(null);
            return new[] { E("model", members.ToArray()), E("none", null), E("allNull", new MemberSave[3]) };
        }
        case "number_limits":
            return new[] {
                E("intMin", int.MinValue), E("intMax", int.MaxValue), E("intZero", 0),
                E("longMin", long.MinValue), E("longMax", long.MaxValue), E("longZero", 0L),
                E("floatMin", float.MinValue), E("floatMax", float.MaxValue), E("floatEpsilon", float.Epsilon),
                E("floatNaN", float.NaN), E("floatNegZero", -0.0f), E("floatInf", float.PositiveInfinity),
                E("floatNegInf", float.NegativeInfinity),
                E("doubleMin", double.MinValue), E("doubleMax", double.MaxValue), E("doubleEpsilon", double.Epsilon),
                E("doubleNaN", double.NaN), E("doubleNegZero", -0.0), E("doubleInf", double.PositiveInfinity),
                E("boolFalse", false),
            };
        case "nested_packages":
            return new[] {
                E("outer", new[] {
                    E("inner", new[] { E("deep", 1), E("deeper", new[] { E("x", S("y")) }) }),
                    E("sibling", 2),
                }),
                E("after", new[] { E("z", 3.5) }),
            };
        case "lists":
            return new[] {
                E("model", new[] {
                    M("five", ListOf(1, 2, 3, 4, 5)), M("bools", ListOf(true, true, false, true, false, false, true, false, true)),
                    M("strings", ListOf(S("α"), S(""), S("ω"))), M("noStrings", ListOf<string>()),
                    M("noBools", ListOf<bool>()), M("four", ListOf(-1, -2, -3, -4)), M("more", ListOf(9, 8, 7, 6, 5)),
                    M("blanks", ListOf(S(""), S("z"), S(""))),
                }),
                E("list", ListOf(7, 7)),
            };
        case "surrogates":
            return new[] {
                E("position", new engine.Vector3(1.5f, -2f, 0.25f)),
                E("cell", new engine.Vector3Int(-3, 0, int.MaxValue)),
                E("rotation", new engine.Quaternion(0f, 0.70710677f, 0f, 0.70710677f)),
                E("model", new[] {
                    M("p", new engine.Vector3(0f, 1f, 2f)), M("q", new engine.Quaternion(0f, 0f, 0f, 1f)),
                    M("c", new engine.Vector3Int(1, 2, 3)), M("p2", new engine.Vector3(3f, 4f, 5f)),
                }),
                E("again", new engine.Vector3(7f, 8f, 9f)),
            };
        case "empty_strings":
            // The runtime has one empty string instance, so every "" here is the same object.
            return new[] {
                E("", 1), E("a", S("")), E("b", S("")), E("", S("")), E("c", ListOf(S(""), S("x"), S(""))),
                E("d", new[] { M("", S("")), M("e", S("")), M("", 2) }), E("", ListOf(S(""))),
            };
        case "adaptable_class":
            return new[] {
                E("profile", new InteropProfile(42, 0.75f, S("Zoë"), true, 1234567890123L, 0.1, 5, S("Boss"))),
                E("again", new InteropProfile(-1, -0f, null, false, long.MinValue, double.MaxValue, 0, S(""))),
                E("package", new[] {
                    E("nested", new InteropProfile(int.MaxValue, float.Epsilon, S(""), false, 0L, -0.5, 3, S("Veteran"))),
                }),
            };
        case "shared_strings": {
            string shared = S("shared");
            return new[] { E("a", shared), E("b", shared), new Entry(shared, shared) };
        }
        }
        throw new ArgumentException("unknown case " + name);
    }

    static readonly string[] Cases = {
        "empty", "static_container", "data_model", "data_model_lists", "save_package", "unicode",
        "long_array", "member_nulls", "number_limits", "nested_packages", "lists", "surrogates",
        "empty_strings", "shared_strings", "adaptable_class",
    };

    // --- canonical text ----------------------------------------------------------------------

    static void Text(StringBuilder o, string s)
    {
        o.Append("s:\"");
        foreach (char c in s)
        {
            if (c >= 0x20 && c <= 0x7e && c != '"' && c != '\\') o.Append(c);
            else o.Append("\\u").Append(((int)c).ToString("x4"));
        }
        o.Append('"');
    }

    static void ListText<T>(StringBuilder o, string elementName, List<T> list)
    {
        var version = typeof(List<T>).GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance);
        o.Append("List<").Append(elementName).Append(">(").Append(list.Capacity).Append(',')
            .Append(version.GetValue(list)).Append(")[");
        for (int i = 0; i < list.Count; i++)
        {
            if (i > 0) o.Append(',');
            Canonical(o, list[i]);
        }
        o.Append(']');
    }

    static void Canonical(StringBuilder o, object value)
    {
        if (value == null) { o.Append("null"); return; }
        if (value is bool) { o.Append((bool)value ? "b:true" : "b:false"); return; }
        if (value is int) { o.Append("i:").Append((int)value); return; }
        if (value is long) { o.Append("l:").Append((long)value); return; }
        if (value is float)
        {
            o.Append("f:").Append(BitConverter.ToInt32(BitConverter.GetBytes((float)value), 0).ToString("x8"));
            return;
        }
        if (value is double)
        {
            o.Append("d:").Append(BitConverter.DoubleToInt64Bits((double)value).ToString("x16"));
            return;
        }
        if (value is string) { Text(o, (string)value); return; }
        if (value is Entry[])
        {
            o.Append("Entry[");
            var entries = (Entry[])value;
            for (int i = 0; i < entries.Length; i++)
            {
                if (i > 0) o.Append(',');
                o.Append('{');
                Canonical(o, entries[i].key);
                o.Append('=');
                Canonical(o, entries[i].value);
                o.Append('}');
            }
            o.Append(']');
            return;
        }
        if (value is MemberSave[])
        {
            o.Append("MemberSave[");
            var members = (MemberSave[])value;
            for (int i = 0; i < members.Length; i++)
            {
                if (i > 0) o.Append(',');
                if (members[i] == null) { o.Append("null"); continue; }
                o.Append('{');
                Canonical(o, members[i].guid);
                o.Append('=');
                Canonical(o, members[i].data);
                o.Append('}');
            }
            o.Append(']');
            return;
        }
        if (value is List<bool>) { ListText(o, "Boolean", (List<bool>)value); return; }
        if (value is List<int>) { ListText(o, "Int32", (List<int>)value); return; }
        if (value is List<string>) { ListText(o, "String", (List<string>)value); return; }
        if (value is engine.Vector3)
        {
            var v = (engine.Vector3)value;
            o.Append("Vector3(");
            Canonical(o, v.x); o.Append(','); Canonical(o, v.y); o.Append(','); Canonical(o, v.z);
            o.Append(')');
            return;
        }
        if (value is engine.Vector3Int)
        {
            var v = (engine.Vector3Int)value;
            o.Append("Vector3Int(");
            Canonical(o, v.x); o.Append(','); Canonical(o, v.y); o.Append(','); Canonical(o, v.z);
            o.Append(')');
            return;
        }
        if (value is engine.Quaternion)
        {
            var q = (engine.Quaternion)value;
            o.Append("Quaternion(");
            Canonical(o, q.x); o.Append(','); Canonical(o, q.y); o.Append(',');
            Canonical(o, q.z); o.Append(','); Canonical(o, q.w);
            o.Append(')');
            return;
        }
        if (value is AdaptableClass)
        {
            o.Append("Class(").Append(value.GetType().FullName).Append("){");
            var fields = value.GetType().GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic);
            for (int i = 0; i < fields.Length; i++)
            {
                if (i > 0) o.Append(',');
                o.Append(fields[i].Name).Append('=');
                Canonical(o, fields[i].GetValue(value));
            }
            o.Append('}');
            return;
        }
        o.Append('?').Append(value.GetType().FullName);
    }

    // --- entry point -------------------------------------------------------------------------

    public static int Main(string[] args)
    {
        try
        {
            if (args.Length == 3 && args[0] == "write")
            {
                object root = Build(args[1]);
                using (var stream = File.Create(args[2])) CreateFormatter().Serialize(stream, root);
                return 0;
            }
            if (args.Length == 2 && args[0] == "read")
            {
                object root;
                using (var stream = File.OpenRead(args[1])) root = CreateFormatter().Deserialize(stream);
                var line = new StringBuilder();
                Canonical(line, root);
                Console.Out.Write(line.ToString());
                Console.Out.Write('\n');
                return 0;
            }
            if (args.Length == 1 && args[0] == "cases")
            {
                foreach (var name in Cases) Console.Out.Write(name + "\n");
                return 0;
            }
            Console.Error.WriteLine("usage: NrbfPeer.exe write <case> <file> | read <file> | cases");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e.GetType().FullName + ": " + e.Message);
            return 1;
        }
    }
}
