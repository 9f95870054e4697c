// A .NET peer for the storage tests: writes and reads files with the runtime's own
// BinaryFormatter, so the engine's codec is checked against the real thing in both directions.
//
//   NrbfOracle name                          the full name of this library
//   NrbfOracle write-missions FILE LISTING   write the list a listing describes
//   NrbfOracle read-missions FILE            read a file and print its listing
//   NrbfOracle write-general FILE [untyped]  write an object of every kind the format has
//
// A listing is "capacity N", then one line per entry: its steps as t<progress> (completed)
// or f<progress>, "-" for no steps, "null" for a missing step array.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class MissionDate {
  public bool completed;
  public int progress;
  public MissionDate(bool completed, int progress) {
    this.completed = completed;
    this.progress = progress;
  }
}

[Serializable]
public class Missions {
  public MissionDate[] missionDates;
}

[Serializable]
public struct Point {
  public int x;
  public int y;
  public Point(int x, int y) {
    this.x = x;
    this.y = y;
  }
}

public enum Shade { Dark = 0, Light = 7 }

[Serializable]
public class Link {
  public string name;
  public Link next;
}

[Serializable]
public class Sample {
  public bool flag = true;
  public byte u8 = 200;
  public sbyte s8 = -100;
  public char letter = '\u00e7';
  public short s16 = -30000;
  public ushort u16 = 60000;
  public int s32 = -2000000000;
  public uint u32 = 4000000000;
  public long s64 = -9000000000000000000;
  public ulong u64 = 18000000000000000000;
  public float f32 = 1.5f;
  public double f64 = -0.25;
  public decimal money = -12.50m;
  public DateTime when = new DateTime(2024, 2, 29, 12, 30, 0, DateTimeKind.Utc);
  public TimeSpan span = TimeSpan.FromSeconds(90);
  public string text = "Ol\u00e1, mundo \u2713 \U0001F3AE";
  public string again;
  public string nothing;
  public object boxed = 42;
  public object boxedText = "boxed";
  public Point point = new Point(3, -4);
  public Point[] points = { new Point(1, 2), new Point(5, 6) };
  public int[] numbers = { 1, -2, 3 };
  public string[] words = { "a", null, "a" };
  public object[] things = new object[300];
  public int[,] grid = { { 1, 2, 3 }, { 4, 5, 6 } };
  public int[][] jagged = { new[] { 1 }, null, new int[0] };
  public Shade shade = Shade.Light;
  public Link chain;
  public List<int> list = new List<int> { 7, 8, 9 };
  public Sample self;

  public Sample() {
    again = text;
    things[0] = 1.5;
    things[1] = "x";
    things[299] = this;
    var first = new Link { name = "first" };
    first.next = new Link { name = "second", next = first };
    chain = first;
    self = this;
  }
}

public static class NrbfOracle {
  public static int Main(string[] args) {
    // Files the game writes name its own library; let any library name find these classes.
    AppDomain.CurrentDomain.AssemblyResolve += (sender, e) => typeof(Missions).Assembly;
    try {
      switch (args.Length > 0 ? args[0] : "") {
        case "name":
          Console.WriteLine(typeof(Missions).Assembly.FullName);
          return 0;
        case "write-missions":
          Write(args[1], ParseListing(File.ReadAllLines(args[2])), FormatterTypeStyle.TypesAlways);
          return 0;
        case "read-missions":
          using (var stream = File.OpenRead(args[1])) {
            var list = (List<Missions>)new BinaryFormatter().Deserialize(stream);
            Console.Write(Listing(list));
          }
          return 0;
        case "write-general":
          var style = args.Length > 2 && args[2] == "untyped" ? FormatterTypeStyle.TypesWhenNeeded
                                                               : FormatterTypeStyle.TypesAlways;
          Write(args[1], new Sample(), style);
          return 0;
        default:
          Console.Error.WriteLine("usage: NrbfOracle name | write-missions FILE LISTING | " +
                                  "read-missions FILE | write-general FILE [untyped]");
          return 64;
      }
    } catch (Exception e) {
      Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
      return 2;
    }
  }

  static void Write(string path, object graph, FormatterTypeStyle style) {
    using (var stream = File.Create(path)) {
      new BinaryFormatter { TypeFormat = style }.Serialize(stream, graph);
    }
  }

  static List<Missions> ParseListing(string[] lines) {
    var list = new List<Missions>();
    int capacity = -1;
    foreach (var raw in lines) {
      var line = raw.Trim();
      if (line.Length == 0) continue;
      if (line.StartsWith("capacity ")) {
        capacity = int.Parse(line.Substring(9));
        continue;
      }
      var entry = new Missions();
      if (line != "null") {
        var steps = new List<MissionDate>();
        if (line != "-") {
          foreach (var token in line.Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries)) {
            steps.Add(new MissionDate(token[0] == 't', int.Parse(token.Substring(1))));
          }
        }
        entry.missionDates = steps.ToArray();
      }
      list.Add(entry);
    }
    if (capacity >= 0 && capacity != list.Capacity) list.Capacity = capacity;
    return list;
  }

  static string Listing(List<Missions> list) {
    var text = new StringBuilder();
    text.Append("capacity ").Append(list.Capacity).Append('\n');
    foreach (var entry in list) {
      if (entry.missionDates == null) {
        text.Append("null\n");
        continue;
      }
      if (entry.missionDates.Length == 0) {
        text.Append("-\n");
        continue;
      }
      var tokens = new List<string>();
      foreach (var step in entry.missionDates) tokens.Add((step.completed ? "t" : "f") + step.progress);
      text.Append(string.Join(" ", tokens)).Append('\n');
    }
    return text.ToString();
  }
}
