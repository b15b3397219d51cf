// The time a generated Java parser takes for one short parse ("1+2*3"), from making the parser
// object to its verdict: the parser is written through the library's exports, compiled with
// javac and timed by a small Java program (median of several runs, after a warm-up).
// java_parse_bench [work folder]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "export_grammar.h"
#include "morvantelisk.h"

namespace {

const char* const JavaMain = R"(public class Main
{
  static double perParse(String text, int n)
  {
    long start = System.nanoTime();
    for (int i = 0; i < n; i++)
      if (!new CalcParser().parse(text)) throw new IllegalStateException("refused");
    return (System.nanoTime() - start) / 1000.0 / n;
  }

  static void time(String what, String text)
  {
    int n = 1;
    while (perParse(text, n) * n < 200000) n *= 2;
    double[] runs = new double[9];
    for (int r = 0; r < runs.length; r++) runs[r] = perParse(text, n);
    java.util.Arrays.sort(runs);
    System.out.printf("Java parser, %s: %.2f us a parse (median of %d runs of %d parses)%n", what,
                      runs[runs.length / 2], runs.length, n);
  }

  public static void main(String[] args)
  {
    time("\"1+2*3\"", "1+2*3");
    // long enough that it may nest deep: it is parsed on the parse thread
    time("100 characters", "(1+2*3)*(4-5)/6+" .repeat(6) + "7+8*9-1");
  }
}
)";

const char* const JavaActs = R"(public class CalcActs
{
  public CalcActs(CalcParser parser) {}
}
)";

}  // namespace

int main(int argc, char** argv) {
  const std::string folder =
      argc >= 2 ? argv[1] : (std::filesystem::temp_directory_path() / "java_parse_bench").string();
  std::filesystem::create_directories(folder);
  int32_t language = 5;
  int16_t off = 0;
  BnfParserInit(&language, folder.c_str(), int32_t(folder.size()), &off, &off, &off);
  BKSACT();
  // An operand is a one-digit number or an expression in parentheses.
  bench::ExpressionGrammar("Calc", '0', '9');

  bench::AnalyseAndGenerate(language);

  std::ofstream(folder + "/Main.java", std::ios::binary) << JavaMain;
  std::ofstream(folder + "/CalcActs.java", std::ios::binary) << JavaActs;
  const std::string run = "cd '" + folder + "' && javac -nowarn -encoding ISO-8859-1 -d classes CalcParser.java "
                          "CalcActs.java Main.java && java -cp classes Main";
  return std::system(run.c_str()) == 0 ? 0 : 1;
}
