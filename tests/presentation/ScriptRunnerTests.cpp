#include "PresentationFakes.h"
#include "presentation/SLAppleScriptHelper.h"
#include "presentation/SLScriptRunner.h"
#include "presentation/SLShellScript.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A desktop with one application, "Microsoft PowerPoint", that records what it is asked.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    ScriptRunnerTest() {
        desktop->add({"Microsoft PowerPoint"}, {"com.microsoft.Powerpoint"}, powerPoint);
        powerPoint->answers["version of application \"Microsoft PowerPoint\""] =
            SLScriptAnswer::ok(SLScriptValue::text("16.0"));
    }

    SLScriptAnswer run(const std::string& source) { return runner.run(source); }

    std::shared_ptr<RecordingBridge> powerPoint = std::make_shared<RecordingBridge>();
    std::shared_ptr<SLScriptDesktop> desktop = std::make_shared<SLScriptDesktop>();
    std::vector<double> delays;
    SLScriptRunner runner{desktop,
                          {[this](double seconds) { delays.push_back(seconds); },
                           [](const std::string& command) { return SLShellScript::run(command); }}};
};

std::string repeated(const std::string& piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

TEST_F(ScriptRunnerTest, TextsOutsideTheSubsetFailToCompileWithAMessage) {
    struct Case {
        std::string source;
        std::string message; // a part of it
    };
    const Case cases[] = {
        {"tell application \"Finder\"\n  get name\n", "expected \"end\" but found end of script"},
        {"if true then\n  return 1\n", "expected \"end\" but found end of script"},
        {"tell application \"Finder\"\nend if", "expected \"end tell\""},
        {"end tell", "line 1: expected a statement"},
        {"frobnicate the widget", "unknown word \"frobnicate\""},
        {"return \"no closing quote", "has no closing quote"},
        {"set 5 to 3", "expected a variable name"},
        {"tell application \"Finder\" to", "expected an expression"},
        {"return 1 @ 2", "unknown character \"@\""},
        {"(* never closed", "\"*)\""},
        {"return {1, 2", "expected \",\" or \"}\""},
        {"set x to 1\nreturn x x", "line 2: expected end of line"},
        {"return 5 of version", "\"of\" must follow a property"},
        {"on run\nend run", "expected a statement"},
        {repeated("(", 5000) + "1" + repeated(")", 5000), "nests deeper than"},
        {repeated("tell application \"Finder\"\n", 3000), "nests deeper than"},
        {repeated("not ", 100000) + "true", "nests deeper than"},
    };
    for (const Case& c : cases) {
        const SLScriptAnswer answer = run(c.source);
        ASSERT_TRUE(answer.failed()) << c.source.substr(0, 60);
        EXPECT_EQ(answer.error->number, -2741);
        EXPECT_NE(answer.error->message.value_or("").find(c.message), std::string::npos)
            << c.source.substr(0, 60) << " -> " << answer.error->message.value_or("");
    }
    EXPECT_TRUE(powerPoint->calls.empty());
}

TEST_F(ScriptRunnerTest, AMegabyteTextCompilesOrFailsButNeverHangs) {
    const std::string statements = repeated("set x to \"some text\" -- and a comment\n", 1 << 20 >> 5);
    const SLScriptAnswer ok = run(statements + "return x");
    ASSERT_FALSE(ok.failed()) << ok.error->message.value_or("");
    EXPECT_EQ(ok.value.display(), "some text");

    const SLScriptAnswer garbage = run(repeated("if (", 1 << 18));
    ASSERT_TRUE(garbage.failed());
    EXPECT_TRUE(garbage.error->message.has_value());
}

TEST_F(ScriptRunnerTest, EvaluatesTheLanguageSubset) {
    struct Case {
        std::string source;
        std::string result;
    };
    const Case cases[] = {
        {"return 1", "1"},
        {"return 0.5", "0.5"},
        {"return -2", "-2"},
        {"set x to \"a\"\nreturn x & \"b\"", "ab"},
        {"return \"ABC\" is \"abc\"", "true"},
        {"return \"a\" is not \"b\"", "true"},
        {"return not (1 is 2)", "true"},
        {"return (1 = 1) and (\"a\" is \"b\")", "false"},
        {"if 1 is 1 then return \"yes\"\nreturn \"no\"", "yes"},
        {"if false then\n return 1\nelse if true then\n return 2\nelse\n return 3\nend if", "2"},
        {"set v to 1\nset v to v & \"\"\nv", "1"},
        {"return {1, \"a\", command down}", "{1, \"a\", command down}"},
        {"try\n  error \"boom\"\nend try\nreturn \"after\"", "after"},
        {"try\n  error \"boom\"\non error message\n  return \"caught \" & message\nend try", "caught boom"},
        {"try\n  return \"inside\"\nend try\nreturn \"outside\"", "inside"},
        {"(* a (* nested *) comment *) return \"past\" # and this", "past"},
        {"return running of application \"Nowhere\"", "false"},
        {"return exists application \"Nowhere\"", "false"},
        {"return exists application id \"com.microsoft.Powerpoint\"", "true"},
        {"tell application \"Microsoft PowerPoint\" to return version", "16.0"},
        {"return running of application \"microsoft powerpoint\"", "true"},
        {"TELL APPLICATION \"Microsoft PowerPoint\"\n SET v TO VERSION\nEND TELL\nRETURN v", "16.0"},
        {"return version of application \"Microsoft PowerPoint\"", "16.0"},
        {"set app to \"Microsoft PowerPoint\"\nreturn running of application app is true", "true"},
        {"set x to 3", "3"},
        {"delay 0.25", ""},
        {"return", ""},
    };
    for (const Case& c : cases) {
        const SLScriptAnswer answer = run(c.source);
        ASSERT_FALSE(answer.failed()) << c.source << " -> " << answer.error->message.value_or("");
        EXPECT_EQ(answer.value.display(), c.result) << c.source;
    }
    EXPECT_EQ(delays, std::vector<double>{0.25});
}

TEST_F(ScriptRunnerTest, RunTimeErrorsFailWithTheirMessageOutsideTry) {
    struct Case {
        std::string source;
        std::string message;
    };
    const Case cases[] = {
        {"error \"boom\"", "boom"},
        {"if false then\n set y to 1\nend if\nreturn y", "The variable y is not defined."},
        {"tell application \"Nowhere\" to return version", "Can't get application \"Nowhere\"."},
        {"tell application \"Microsoft PowerPoint\" to return slide state",
         "Can't get slide state of application \"Microsoft PowerPoint\"."},
        {"return 1 or true", "Can't make 1 into type boolean."},
        {"keystroke \"x\"", "use it inside a tell block"},
        {"return version", "Can't get version."},
        {"tell 5 to activate", "Can't tell 5"},
        {"delay \"long\"", "Can't make \"long\" into type number."},
    };
    for (const Case& c : cases) {
        const SLScriptAnswer answer = run(c.source);
        ASSERT_TRUE(answer.failed()) << c.source;
        EXPECT_NE(answer.error->message.value_or("").find(c.message), std::string::npos)
            << c.source << " -> " << answer.error->message.value_or("");
        EXPECT_FALSE(run("try\n" + c.source + "\nend try\nreturn \"swallowed\"").failed()) << c.source;
    }
}

TEST_F(ScriptRunnerTest, OrAndAndStopAtTheFirstDecidingOperand) {
    EXPECT_EQ(run("return true or running of application \"Microsoft PowerPoint\"").value.display(), "true");
    EXPECT_EQ(run("return false and running of application \"Microsoft PowerPoint\"").value.display(),
              "false");
    EXPECT_TRUE(powerPoint->calls.empty());
    EXPECT_EQ(run("return false or running of application \"Microsoft PowerPoint\"").value.display(), "true");
    EXPECT_EQ(powerPoint->calls, std::vector<std::string>{"running"});
}

TEST_F(ScriptRunnerTest, CommandsGoToTheTellTargetWithTheirParameters) {
    ASSERT_FALSE(run("tell application \"Microsoft PowerPoint\"\n"
                     "  activate\n"
                     "  exit slide show slide show view of slide show window of active presentation\n"
                     "  start the front document\n"
                     "end tell\n"
                     "activate application \"Microsoft PowerPoint\"")
                     .failed());
    EXPECT_EQ(powerPoint->calls,
              (std::vector<std::string>{
                  "perform activate",
                  "perform exit slide show slide show view of slide show window of active presentation of "
                  "application \"Microsoft PowerPoint\"",
                  "perform start document 1 of application \"Microsoft PowerPoint\"",
                  "perform activate application \"Microsoft PowerPoint\""}));
}

TEST_F(ScriptRunnerTest, ErrorPlaceGetsTheMessageOnlyWhenThereIsOne) {
    SLScopedScriptRunner installed(runner);
    struct Case {
        std::string source;
        bool succeeds;
        std::optional<std::string> place; // after the run, starting from "untouched"
    };
    const Case cases[] = {
        {"return 1", true, "untouched"},
        {"error \"with a message\"", false, "with a message"},
        {"error", false, "untouched"},
        {"tell application", false,
         "Syntax error on line 1: expected an expression but found end of script."},
    };
    for (const Case& c : cases) {
        std::optional<std::string> place = "untouched";
        const std::optional<SLScriptValue> result = SLAppleScriptHelper::runProcess(c.source, &place);
        EXPECT_EQ(result.has_value(), c.succeeds) << c.source;
        EXPECT_EQ(place, c.place) << c.source;
        // Without a place the failure is only the missing result.
        EXPECT_EQ(SLAppleScriptHelper::runProcess(c.source, nullptr).has_value(), c.succeeds);
    }
}

TEST_F(ScriptRunnerTest, ShellScriptReturnsOutputAndFailsWithErrorTextAndStatus) {
    struct Case {
        std::string source;
        bool succeeds;
        std::string text; // the result, or the error message
        int number;
    };
    const Case cases[] = {
        {"do shell script \"printf 'a\\\\nb\\\\n'\"", true, "a\nb", 0},
        {"do shell script \"printf 'kept\\\\n\\\\n'\"", true, "kept\n", 0},
        {"do shell script \"cat\"", true, "", 0},
        {"do shell script \"echo oops >&2; exit 3\"", false, "oops (exit status 3)", 3},
        {"do shell script \"exit 4\"", false, "(exit status 4)", 4},
        {"do shell script \"(: </dev/tty) 2>/dev/null || { echo no terminal >&2; exit 1; }\"", false,
         "no terminal (exit status 1)", 1},
        {"set n to 7\nreturn do shell script \"echo \" & n", true, "7", 0},
    };
    for (const Case& c : cases) {
        const SLScriptAnswer answer = run(c.source);
        ASSERT_EQ(answer.failed(), !c.succeeds) << c.source;
        if (c.succeeds) {
            EXPECT_EQ(answer.value.asText(), c.text) << c.source;
        } else {
            EXPECT_EQ(answer.error->message.value_or(""), c.text) << c.source;
            EXPECT_EQ(answer.error->number, c.number) << c.source;
        }
    }
}

TEST(ShellScript, ReadsLargeOutputOnBothStreamsWithoutStalling) {
    const SLScriptAnswer answer = SLShellScript::run(
        "head -c 300000 /dev/zero | tr '\\0' e >&2; head -c 300000 /dev/zero | tr '\\0' o");
    ASSERT_FALSE(answer.failed());
    EXPECT_EQ(answer.value.asText().size(), 300000u);
}
