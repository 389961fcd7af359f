/*
 * Turns one command line into one action on a league folder, and the outcome into text and an exit
 * status. RunFairlog has CLI11 fill a single Options, lets CheckUsage refuse combinations the
 * parser accepts, and hands the Options to the command that was parsed. A command reports failure
 * by throwing or by returning 1; RunFairlog turns a UsageError into status 2 and other exceptions
 * into 1. Exports recover the league as readers before they build their bytes, while an import of
 * golfers or scores and a repost take the writer's hold first, then recover, then read.
 */
#include "cli/command_line.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <cerrno>
#include <optional>
#include <ostream>

#include "cli/check.h"
#include "cli/config.h"
#include "cli/course_exchange.h"
#include "cli/demo.h"
#include "cli/export.h"
#include "cli/export_output.h"
#include "cli/history.h"
#include "cli/hole_columns.h"
#include "cli/import.h"
#include "cli/league_access.h"
#include "cli/messages.h"
#include "cli/restore.h"
#include "cli/round_exchange.h"
#include "cli/xlsx_table.h"
#include "handicap/handicap_rule.h"
#include "records/course_stats.h"
#include "records/golfer_file.h"
#include "records/league_files.h"
#include "safekeeping/purge_recovery.h"
#include "system/command_line.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "system/version.h"

namespace fairlog::cli {
namespace {

// One set of fields serves every command, so several share a field: kind belongs to export and
// import, file to import and course, action to round, history and course. This works because a run
// has exactly one top-level command. An empty text means the option was not given.
struct Options {
  std::string league = ".";
  std::string kind;
  std::string format = "csv";
  std::string output;
  std::string file;
  bool dryRun = false;
  bool yes = false;
  std::string backup;
  std::string setting, value;
  std::string round;  // a round's name: YYYY-MM-DD[-N]
  // 0 stands for no --season; CheckUsage tests for it to tell whether a year was asked for.
  int season = 0;
  std::string action;
  std::string demoFolder, demoRule = "league";
  std::string course;  // home or away
};

// What the parser cannot see: an html export of anything but the handicaps,
// an --output without a name, a backup named by a path.
void CheckUsage(const Options& o, bool exporting, bool restoring, bool outputGiven) {
  // An empty o.output alone cannot tell `--output ""` from no --output at all, so the caller
  // passes whether the option was seen. The first is refused, the second means standard output.
  if (exporting && outputGiven && o.output.empty())
    throw UsageError("--output needs a file name (- or no --output: standard output)");
  // The parser checks kind and format each by itself, so the pair is judged here. Each kind let
  // through has its own page function in Export or RoundExport; a new kind without one must be
  // added to this list.
  if (exporting && o.format == "html" && (o.kind == "golfers" || o.kind == "scores" || o.kind == "history"))
    throw UsageError("--format html is for handicaps, scoring-record, round and standings only");
  if (exporting && o.kind == "round" && o.round.empty()) throw UsageError("export round needs the round's date");
  if (exporting && o.kind != "round" && !o.round.empty()) throw UsageError("only export round takes a date");
  if (exporting && o.kind != "standings" && o.season != 0) throw UsageError("only export standings takes --season");
  // The two dots are looked for anywhere in the text, so a..b is refused just as ../b is.
  if (restoring && (o.backup.find('/') != std::string::npos || o.backup.find("..") != std::string::npos))
    throw UsageError("restore takes the name of a backup as `fairlog restore` lists it, not a path: " +
                     Shown(o.backup));
}

// The round of the week's exports: its JSON is the round file itself.
std::string RoundExport(const Options& o, std::ostream& err) {
  if (o.kind == "round") {
    const Round round = FindRound(o.league, o.round);
    if (o.format == "json") return RoundJson(round);
    if (o.format == "html") return RoundPage(o.league, round);
    const Table table = RoundTable(o.league, round);
    return o.format == "xlsx" ? TableXlsx(table, "round") : TableCsv(table);
  }
  int season = o.season;
  std::vector<std::string> damaged;
  const Table table = StandingsTable(o.league, season, damaged);
  // A damaged round does not stop the export. The warnings go to err, which keeps them out of the
  // exported bytes, and the status stays 0.
  for (const std::string& line : damaged) err << "fairlog: " << line << "; the standings are of the other rounds\n";
  return o.format == "json"   ? TableJson(table)
         : o.format == "html" ? StandingsPage(table, season)
         : o.format == "xlsx" ? TableXlsx(table, "standings")
                              : TableCsv(table);
}

// The bytes are complete before WriteExport is called, so a failure while reading the league or
// building a table leaves the output unwritten.
int Export(const Options& o, Clock& clock, std::ostream& out, std::ostream& err) {
  RecoverAsReader(o.league, clock, err);
  if (o.kind == "round" || o.kind == "standings") {
    WriteExport(o.output, o.league, RoundExport(o, err), out, o.format == "xlsx");
    return 0;
  }
  // One reading of the clock serves both the table and the page, so they agree on the day even
  // when midnight passes between them.
  const DateTime today = clock.Now();
  const bool record = o.kind == "scoring-record";
  // Handicaps is the branch for whatever is not named. The parser admits seven kinds, two have
  // returned above and four are tested here; a kind added to the parser alone would come out as
  // handicaps.
  const Table table = o.kind == "golfers"   ? GolfersTable(o.league)
                      : o.kind == "scores"  ? ScoresTable(o.league, today)
                      : o.kind == "history" ? HistoryTable(o.league)
                      : record              ? ScoringRecordTable(o.league, today)
                                            : HandicapsTable(o.league);
  // The scoring record's page must be tested before the plain html branch, which would otherwise
  // take it. CheckUsage has refused html for golfers, scores and history, so only handicaps reach
  // HandicapPage.
  const std::string bytes = o.format == "json"             ? TableJson(table)
                            : o.format == "html" && record ? ScoringRecordPage(o.league, today)
                            : o.format == "html"           ? HandicapPage(table, o.league, today)
                            : o.format == "xlsx"           ? TableXlsx(table, record ? "scoring-record" : o.kind)
                                                           : TableCsv(table);
  WriteExport(o.output, o.league, bytes, out, o.format == "xlsx");
  return 0;
}

// All of standard input, for an import of FILE "-".
FileContents ReadStandardInput() {
  // found is true from the start, so standard input passes the caller's test for a missing file
  // even when it is empty.
  FileContents all{true, {}};
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // A signal can interrupt the read before it delivers a byte; nothing is lost, so it is tried
    // again rather than reported.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Failure(DescribeError("standard input", errno));
    if (n == 0) return all;
    // Appending by count keeps zero bytes, which an xlsx file on standard input contains.
    all.bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

int Import(const Options& o, Clock& clock, std::ostream& out, std::ostream& err) {
  const bool fromInput = o.file == "-";
  // The whole input is read before the hold is taken, so a slow pipe or someone typing does not
  // keep other writers from the league.
  const FileContents csv = fromInput ? ReadStandardInput() : ReadWholeFile(o.file);
  if (!csv.found) throw Failure(ShownPath(o.file) + ": No such file or directory");
  const std::string source = fromInput ? "standard input" : o.file;
  // Leaves before the hold below is made; the clock and the dry-run flag go along for
  // ImportHistory to act on.
  if (o.kind == "history") return ImportHistory(o.league, csv.bytes, source, o.dryRun, clock, out, err);
  // The writer holds the league from before it reads it until its new file
  // is in place; a dry run only reads.
  std::optional<WriterHold> hold;
  if (!o.dryRun) {
    hold.emplace(o.league, clock);
    // Recovery needs the hold, and comes before the data file's id is taken: if it replaced the
    // file afterwards, the id would be out of date and hold->Check would compare against the wrong
    // file.
    RecoverAsWriter(o.league, err);
  }
  // The data file read is the one that must still be under the name when
  // the new one takes its place.
  const FileId data = IdOfEntry(o.league, kDataFileName);
  const FileContents home = ReadEntry(o.league, kHomeCourseFile);
  // The history starts empty and is filled by the next line, because it is the rule just read that
  // knows how to read it.
  ImportRule rule{ReadHandicapRule(o.league), {}, clock.Now()};
  rule.history = rule.rule.ReadHistory(o.league);
  std::vector<GolferRecord> league = ReadLeagueRecords(o.league);
  // The history must be whole before anything is built on it.
  if (const auto damage = rule.history.Damage(league)) throw Failure(*damage);
  // The records and the rule with its history are moved into the plan, so league and rule must not
  // be used after this. What is to be written comes back in result.
  ImportResult result = PlanImport(o.kind == "golfers" ? ImportKind::Golfers : ImportKind::Scores, csv.bytes, source,
                                   std::move(league), ParseCourseStats(home.bytes), home.found, std::move(rule));
  // An import is all or nothing: with one bad row in 200, none of the 200 is written. A dry run
  // with problems also ends here with 1, so its status tells whether the real import would be
  // refused.
  if (!result.problems.empty()) {
    for (const auto& p : result.problems) err << p << "\n";
    err << kToolName << ": " << result.problems.size() << (result.problems.size() == 1 ? " problem" : " problems")
        << " found; nothing was written\n";
    return 1;
  }
  if (o.dryRun) {
    out << result.summary << " (a dry run: nothing was written)\n";
    return 0;
  }
  // hold has a value here, since a dry run has already returned. The check stands on both sides of
  // the backup: before it, so the backup is of the league the plan was made from, and after it,
  // because the file could be replaced while the backup is being made.
  hold->Check(data);
  const std::string backup = BackupBeforeChange(o.league, clock);
  hold->Check(data);
  // The records and their history, one step.
  WriteLeagueRecords(o.league, result.league, result.historyChanges);
  // Pruning waits until the new records are written; if the write throws, this line is not
  // reached.
  PruneAfterChange(o.league, clock);
  out << result.summary << "; the league before it is in the backup " << backup << "\n";
  return 0;
}

// The action is not looked at because the parser accepts only repost. The hold lasts to the end of
// the function and so covers both the recovery and the repost.
int RoundCommand(const Options& o, Clock& clock, std::ostream& out, std::ostream& err) {
  WriterHold hold(o.league, clock);
  RecoverAsWriter(o.league, err);
  out << RepostRound(o.league, o.round) << "\n";
  return 0;
}

int Demo(const Options& o, Clock& clock, std::ostream& out) {
  const DemoLeague made = MakeDemoLeague(o.demoFolder, o.demoRule, clock);
  std::vector<std::string> posted;
  // The open round is drawn and scored but not posted, so it is left out here and named in a
  // clause of its own below.
  for (const std::string& r : made.rounds)
    if (r != made.openRound) posted.push_back(r);
  std::string rounds;
  // Joins the names as a sentence does: one gives "A", two give "A and B", three give "A, B and
  // C". The first name is tested first, so a single one, which is also the last, gets no "and".
  for (std::size_t i = 0; i < posted.size(); ++i)
    rounds += (i == 0 ? "" : i + 1 == posted.size() ? " and " : ", ") + posted[i];
  out << "A demonstration league is in " << ShownPath(made.folder) << ": " << made.golfers << " golfers with "
      << made.scores << " scores under " << made.rule << ", the round of the week " << rounds << " posted";
  if (!made.openRound.empty())
    out << " and " << made.openRound << " drawn and scored, to be posted on Scorrnd1's score sheet";
  out << ".\nExplore it with: Scorbox1 --league " << ShownPath(made.folder) << "\n";
  return 0;
}

// The holes of a course: export them as a table, or import them from CSV.
// The export's bytes go to exportTo as they are; what the tool says to out.
int CourseCommand(const Options& o, Clock& clock, std::ostream& exportTo, std::ostream& out, std::ostream& err) {
  const bool home = o.course == "home";
  if (o.action == "export") {
    // The parser cannot tie the file to the action, so it takes one for either. Export refuses it
    // here, and import insists on it below.
    if (!o.file.empty()) throw UsageError("course export takes no file; --output names where it goes");
    if (o.format == "html") throw UsageError("--format html is for handicaps, round and standings only");
    RecoverAsReader(o.league, clock, err);
    const Table table = CourseHolesTable(ReadCourseHoles(o.league, home));
    const std::string bytes = o.format == "json"   ? TableJson(table)
                              : o.format == "xlsx" ? TableXlsx(table, "holes")
                                                   : TableCsv(table);
    WriteExport(o.output, o.league, bytes, exportTo, o.format == "xlsx");
    return 0;
  }
  if (o.file.empty()) throw UsageError("course import needs the CSV file (- for standard input)");
  const bool fromInput = o.file == "-";
  const FileContents csv = fromInput ? ReadStandardInput() : ReadWholeFile(o.file);
  if (!csv.found) throw Failure(ShownPath(o.file) + ": No such file or directory");
  return ImportCourseHoles(o.league, home, csv.bytes, fromInput ? "standard input" : o.file, o.dryRun, clock, out, err);
}

// Only problems make the status 1. The notes are printed in either case and do not affect it.
int Check(const Options& o, Clock& clock, std::ostream& out) {
  const auto problems = CheckLeague(o.league, clock.Now());
  for (const auto& p : problems) out << p << "\n";
  if (problems.empty()) out << "No problems found in " << AbsolutePath(o.league) << "\n";
  for (const auto& note : WaitingNineNotes(o.league)) out << "Note: " << note << "\n";
  return problems.empty() ? 0 : 1;
}

constexpr const char* kMoreHelp = "Run 'fairlog --help' for more.";
// Written by hand, so it must be kept in step with the subcommands RunFairlog adds. set is absent
// because it belongs to config.
constexpr const char* kCommands =
    "(export, import, check, backup, restore, round, history, course, config, demo, help)";

int UsageFailure(const std::string& what, std::ostream& err) {
  err << kToolName << ": " << what << "\n" << kMoreHelp << "\n";
  return 2;
}

// The first line of one of CLI11's messages, which says what is wrong.
std::string FirstLine(const std::string& text) {
  const auto end = text.find('\n');
  return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace

int RunFairlog(int argc, const char* const* argv, Clock& clock, std::ostream& standardOutput,
               std::ostream& standardError) {
  // What fairlog says is UTF-8 text whatever a file held; an export's bytes
  // go to standard output as they are.
  ShownLines out(standardOutput), err(standardError);
  // The options below are bound to these fields by reference and written during the parse, so o
  // has to outlive app's use of them.
  Options o;
  CLI::App app{"Export, import, check, back up and restore the league of the Fairlog programs.", "fairlog"};
  // An option given twice takes the last, as git and most tools do.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  std::string version = std::string(kToolName) + " (Fairlog) " + FAIRLOG_VERSION;
  if (*FAIRLOG_COMMIT != '\0') version += ", commit " + std::string(FAIRLOG_COMMIT);
  app.set_version_flag("-V,--version", version);
  // The command line wins over the environment variable, and that over the "." which Options
  // starts with.
  app.add_option("--league", o.league, "the league folder (default: $FAIRLOG_LEAGUE, else the current folder)")
      ->envname("FAIRLOG_LEAGUE");
  app.require_subcommand(1);
  app.footer(
      "The handicap rule is the league's choice in League.toml (fairlog config). Under the current rules of "
      "handicapping the index is the league's own figure by the current formula, not an official Handicap Index, "
      "which only an authorised club may issue.\n\n" +
      SuiteSentence());

  CLI::App* exp = app.add_subcommand(
      "export", "write the golfers, their scores, the handicap list or records, a round or the standings");
  exp->add_option("what", o.kind, "golfers, scores, handicaps, scoring-record, history, round or standings")
      ->required()
      ->check(CLI::IsMember({"golfers", "scores", "handicaps", "scoring-record", "history", "round", "standings"}));
  exp->add_option("date", o.round, "for round: the round's date, YYYY-MM-DD (YYYY-MM-DD-N for a second one)");
  exp->add_option("--season", o.season, "for standings: the year (default: the latest round's)");
  exp->add_option("--format", o.format, "csv (the default), json, xlsx, or html for handicaps, round and standings")
      ->check(CLI::IsMember({"csv", "json", "xlsx", "html"}));
  exp->add_option("--output", o.output, "the file to write; - or none: standard output");

  CLI::App* imp = app.add_subcommand(
      "import", "add golfers, or scores of golfers in the league, or the index history, from CSV or xlsx");
  imp->add_option("what", o.kind, "golfers, scores or history")
      ->required()
      ->check(CLI::IsMember({"golfers", "scores", "history"}));
  imp->add_option("file", o.file, "the CSV or xlsx file; - is standard input")->required();
  imp->add_flag("--dry-run", o.dryRun, "check every row and report, write nothing");

  CLI::App* check = app.add_subcommand("check", "report what is wrong with the league's files, changing nothing");
  CLI::App* backup = app.add_subcommand("backup", "make a backup of the league and print its name");
  CLI::App* restore = app.add_subcommand("restore", "list the backups, or put one back");
  restore->add_option("backup", o.backup, "a backup's name as the list shows it");
  CLI::App* config = app.add_subcommand("config", "show the league's settings (League.toml), or set one");
  // config does not require a subcommand: alone it shows the settings, and with set it changes
  // one.
  CLI::App* set = config->add_subcommand("set", "set one setting and recompute every index when the rule changes");
  set->add_option("setting", o.setting, HandicapKeyNames())->required();
  set->add_flag("--yes", o.yes, "make a switch of rule that changes indexes, once it has said what it changes");
  set->add_option("value", o.value, HandicapKeyValues())->required();
  CLI::App* round =
      app.add_subcommand("round", "the round of the week: repost DATE reads its scores back from the records");
  round->add_option("action", o.action, "repost")->required()->check(CLI::IsMember({"repost"}));
  round->add_option("date", o.round, "the round's date, YYYY-MM-DD (YYYY-MM-DD-N for a second one)")->required();
  CLI::App* course = app.add_subcommand(
      "course", "the holes of a course: export home|away writes them, import home|away FILE replaces them from CSV");
  course->add_option("action", o.action, "export or import")->required()->check(CLI::IsMember({"export", "import"}));
  course->add_option("course", o.course, "home or away")->required()->check(CLI::IsMember({"home", "away"}));
  course->add_option("file", o.file, "for import: the CSV file; - is standard input");
  course->add_option("--format", o.format, "for export: csv (the default), json or xlsx")
      ->check(CLI::IsMember({"csv", "json", "xlsx"}));
  course->add_option("--output", o.output, "for export: the file to write; - or none: standard output");
  course->add_flag("--dry-run", o.dryRun, "for import: check every row and report, write nothing");
  CLI::App* history = app.add_subcommand(
      "history", "the index history: repair keeps its whole lines and starts again what the records miss");
  history->add_option("action", o.action, "repair")->required()->check(CLI::IsMember({"repair"}));
  CLI::App* demo = app.add_subcommand("demo", "make a league to explore, in a new or empty folder");
  demo->add_option("folder", o.demoFolder, "the folder to make it in (made when it is not there)")->required();
  demo->add_option("--rule", o.demoRule,
                   "the handicap rule of its League.toml, as handicap.rule names it (default: league)");
  std::string helpTopic;
  CLI::App* help = app.add_subcommand("help", "show this help, or a command's");
  help->add_option("command", helpTopic, "the command whose help to show");
  // An option a subcommand does not know is passed up to its parent, so --league may stand after
  // the command as well as before it: `fairlog check --league DIR`.
  for (CLI::App* sub : {exp, imp, check, backup, restore, round, history, course, config, set, demo, help})
    sub->fallthrough();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A word that is no command stops the parse at "a command is required";
    // naming the word helps more.
    const auto left = app.remaining();
    // For `fairlog exprot golfers` no subcommand is found and exprot is the first word left over,
    // so that is the word named. A leftover that starts with a dash is an option and keeps CLI11's
    // own message.
    if (app.get_subcommands().empty() && !left.empty() && !left.front().starts_with("-"))
      return UsageFailure(QuotedShown(left.front()) + " is not a command " + kCommands, err);
    // --help and --version are no error.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e, out, err);
    return UsageFailure(ShownMessage(FirstLine(e.what())), err);
  }
  try {
    // Help is answered before the folder is required, so it works where there is no league.
    if (help->parsed()) {
      if (helpTopic.empty()) {
        out << app.get_formatter()->make_help(&app, kToolName, CLI::AppFormatMode::Normal);
      } else {
        // With a filter, get_subcommands searches the declared commands rather than the parsed
        // ones. It looks only at app's own children, so `help config` is found and `help set` is
        // not.
        const auto subs = app.get_subcommands([&](CLI::App* s) { return s->get_name() == helpTopic; });
        if (subs.empty() || subs.front() == help)
          return UsageFailure(QuotedShown(helpTopic) + " is not a command " + kCommands, err);
        out << subs.front()->get_formatter()->make_help(subs.front(), std::string(kToolName) + " " + helpTopic,
                                                        CLI::AppFormatMode::Normal);
      }
      CheckStandardOutput(out);
      return 0;
    }
    // Comes before RequireFolder, so a wrong command line gives status 2 even when the folder is
    // missing as well.
    CheckUsage(o, exp->parsed(), restore->parsed(), exp->count("--output") > 0);
    // A demonstration league is made in its own folder, never in the league's.
    if (demo->parsed()) {
      const int status = Demo(o, clock, out);
      CheckStandardOutput(out);
      return status;
    }
    RequireFolder(o.league);
    int status = 0;
    if (exp->parsed()) {
      status = Export(o, clock, standardOutput, err);
    } else if (imp->parsed()) {
      status = Import(o, clock, out, err);
    } else if (check->parsed()) {
      status = Check(o, clock, out);
    } else if (round->parsed()) {
      status = RoundCommand(o, clock, out, err);
    } else if (history->parsed()) {
      // Returns no status: the run counts as done unless an exception is thrown. The same holds
      // for the config, backup and restore branches.
      RepairHistory(o.league, clock, out, err);
    } else if (course->parsed()) {
      status = CourseCommand(o, clock, standardOutput, out, err);
    } else if (set->parsed()) {
      // set is tested ahead of config because `config set` marks both as parsed; the other way
      // round it would only show the settings.
      SetConfig(o.league, o.setting, o.value, o.yes, clock, out, err);
    } else if (config->parsed()) {
      ShowConfig(o.league, out);
    } else if (backup->parsed()) {
      out << BackupLeague(o.league, clock, err) << "\n";
    } else if (o.backup.empty()) {
      // Restore has no test of its own: it is what remains once the other commands are ruled out.
      // A new command needs its branch above this one, or it would list the backups.
      ListLeagueBackups(o.league, out);
    } else {
      RestoreBackup(o.league, o.backup, clock, out);
    }
    // Done after the command's last output and still inside the try, so a failure thrown here ends
    // as status 1 instead of passing for success.
    CheckStandardOutput(out);
    return status;
  } catch (const UsageError& e) {
    // A UsageError thrown deep in a command arrives here too, such as the one KeyOf throws for an
    // unknown setting, so it also gives 2 and the pointer to --help.
    return UsageFailure(e.what(), err);
  } catch (const std::exception& e) {
    err << kToolName << ": " << e.what() << "\n";
    return 1;
  }
}

}  // namespace fairlog::cli
