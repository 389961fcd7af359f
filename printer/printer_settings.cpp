/*
 * Turns the environment's strings into one PrinterSettings value, or into a PrinterError that
 * names the variable at fault. ReadPrinterSettings drives the rest: the form, paper and labels go
 * through parsers that return nothing for text they do not know, and it decides whether that is an
 * error or a cue to try the next source. The order of its steps matters, since the default label
 * sheet follows from the paper, and the closing check needs the destination, form, paper and
 * labels settled.
 */
#include "printer/printer_settings.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "text/numtext.h"
#include "text/text.h"

namespace fairlog {

Paper LetterPaper() { return {"Letter", 8.5, 11.0}; }
Paper A4Paper() { return {"A4", 210.0 / 25.4, 297.0 / 25.4}; }

namespace {

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 names pass through
// untouched.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Only text is lowered, so end must be given in lower case. The size test comes first because the
// subtraction would wrap for a text shorter than end.
bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && Lower(text.substr(text.size() - end.size())) == end;
}

// stat follows symbolic links, so a link to a device counts as one; a path that does not exist yet
// does not.
bool IsCharacterDevice(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// The paper of /etc/papersize: its first line that is not a comment.
std::optional<std::string> PaperFromFile(const std::string& path) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const std::string name = Trim(line);
    if (name.empty() || name[0] == '#') continue;
    return name;
  }
  return std::nullopt;
}

// The locale's paper, from its width in millimetres. The C and POSIX
// locales name A4 only because glibc gives them one; they say nothing.
std::optional<Paper> PaperFromLocale(const EnvLookup& env) {
  const char* name = nullptr;
  // The precedence of the locale variables themselves: LC_ALL overrides LC_PAPER, which overrides
  // LANG, and an empty one counts as unset.
  for (const char* var : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* v = env(var);
    if (v != nullptr && *v != '\0') {
      name = v;
      break;
    }
  }
  if (name == nullptr) return std::nullopt;
  const std::string n = name;
  if (n == "C" || n == "POSIX" || n.rfind("C.", 0) == 0) return std::nullopt;
  // Loads the paper category alone into a separate object, so the process's own locale stays as it
  // is. The result is null when the named locale is not installed.
  locale_t loc = ::newlocale(LC_PAPER_MASK, name, static_cast<locale_t>(nullptr));
  if (loc == static_cast<locale_t>(nullptr)) return std::nullopt;
  // glibc hands back the width as a number inside the pointer value, not as the address of a
  // string, so it is converted and must not be dereferenced.
  const auto width = static_cast<int>(reinterpret_cast<std::intptr_t>(::nl_langinfo_l(_NL_PAPER_WIDTH, loc)));
  ::freelocale(loc);
  if (width == 210) return A4Paper();
  // Letter is 8.5 in, or 215.9 mm, which the locale gives as a whole 216.
  if (width == 216) return LetterPaper();
  return std::nullopt;
}

std::string Value(const EnvLookup& env, const char* name) {
  const char* v = env(name);
  return v != nullptr ? v : "";
}

[[noreturn]] void Refuse(const char* name, const std::string& value, const std::string& why) {
  throw PrinterError(std::string(name) + "=" + value + ": " + why);
}

}  // namespace

const std::vector<NamedLabelSheet>& NamedLabelSheets() {
  constexpr double mm = 1 / 25.4;
  // DefaultLabelSheet picks from this table by position, so the first two entries must keep their
  // places.
  static const std::vector<NamedLabelSheet> sheets = {
      {"letter-2x5", {2, 5, 4, 2, 0.156, 0.5, 0.188, 0}},
      {"a4-2x7", {2, 7, 99.1 * mm, 38.1 * mm, 4.65 * mm, 15.15 * mm, 2.5 * mm, 0}},
      {"letter-3x6", {3, 6, 2.75, 1.75, 0.125, 0.25, 0, 0}},
  };
  return sheets;
}

LabelSheet DefaultLabelSheet(const Paper& paper) {
  return NamedLabelSheets()[paper.name == A4Paper().name ? 1 : 0].sheet;
}

namespace {

// Inches to the thousandth, without trailing zeros: "8.344 in", "11 in".
std::string Inches(double value) {
  char buf[32];
  // Three decimals are always printed, so the stripping of zeros stops at the point at the latest:
  // 10.000 becomes "10." and then "10", not "1".
  std::snprintf(buf, sizeof buf, "%.3f", value);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s + " in";
}

}  // namespace

std::optional<std::string> LabelSheetProblem(const LabelSheet& s, const Paper& paper) {
  constexpr double kSlack = 1e-6;  // millimetres turned into inches
  if (s.width + kSlack < kCardWidth || s.height + kSlack < kCardHeight)
    return "a label of " + Inches(s.width) + " x " + Inches(s.height) + " is smaller than a card, " +
           Inches(kCardWidth) + " x " + Inches(kCardHeight) + " (27 columns at 10 an inch, 9 lines at 6 an inch)";
  // There is one gap fewer than there are columns. For letter-2x5 this gives 0.156 + 2 * 4 + 0.188
  // = 8.344, inside the 8.5 of Letter.
  const double right = s.left + s.columns * s.width + (s.columns - 1) * s.gapAcross;
  const double bottom = s.top + s.rows * s.height + (s.rows - 1) * s.gapDown;
  if (right > paper.width + kSlack)
    return std::to_string(s.columns) + " columns reach " + Inches(right) + " across, past the " + Inches(paper.width) +
           " of " + paper.name + " paper";
  if (bottom > paper.height + kSlack)
    return std::to_string(s.rows) + " rows reach " + Inches(bottom) + " down, past the " + Inches(paper.height) +
           " of " + paper.name + " paper";
  return std::nullopt;
}

PrintForm PrinterSettings::FormToUse() const {
  if (form) return *form;
  // Every print queue of today takes PDF; a device is a printer of the old kind.
  if (IsPipe() || IsQueue()) return PrintForm::Pdf;
  // Asked before the endings, so a device stays raw even if its name ends in .pdf or .txt.
  if (IsCharacterDevice(destination)) return PrintForm::Raw;
  if (EndsWith(destination, ".pdf")) return PrintForm::Pdf;
  if (EndsWith(destination, ".txt")) return PrintForm::Text;
  return PrintForm::Raw;
}

std::optional<PrintForm> ParseForm(std::string_view text) {
  const std::string t = Lower(Trim(text));
  if (t == "raw") return PrintForm::Raw;
  if (t == "text") return PrintForm::Text;
  if (t == "pdf") return PrintForm::Pdf;
  return std::nullopt;
}

std::optional<Paper> ParsePaper(std::string_view text) {
  const std::string t = Lower(Trim(text));
  if (t == "letter") return LetterPaper();
  if (t == "a4") return A4Paper();
  return std::nullopt;
}

std::optional<LabelSheet> ParseLabels(std::string_view text) {
  for (const auto& named : NamedLabelSheets())
    if (Lower(Trim(text)) == named.name) return named.sheet;
  std::vector<double> v;
  std::string_view rest = text;
  for (;;) {
    const auto comma = rest.find(',');
    const std::string item = Trim(rest.substr(0, comma));
    const auto number = ParseNumberEntry(item);
    // An empty item, as in "2,5,,2" or after a trailing comma, refuses the whole list. NaN has to
    // be stopped here, because each range comparison on the sizes below would be false for it and
    // let it through.
    if (item.empty() || !number || !std::isfinite(*number)) return std::nullopt;
    v.push_back(*number);
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  if (v.size() < 6 || v.size() > 8) return std::nullopt;
  // Whole numbers from 1 to 100, so the casts to int below lose nothing.
  auto whole = [](double d) { return d >= 1 && d <= 100 && d == std::floor(d); };
  if (!whole(v[0]) || !whole(v[1])) return std::nullopt;
  LabelSheet s;
  s.columns = static_cast<int>(v[0]);
  s.rows = static_cast<int>(v[1]);
  s.width = v[2];
  s.height = v[3];
  s.left = v[4];
  s.top = v[5];
  s.gapAcross = v.size() > 6 ? v[6] : 0;
  s.gapDown = v.size() > 7 ? v[7] : 0;
  if (s.width <= 0 || s.height <= 0 || s.left < 0 || s.top < 0 || s.gapAcross < 0 || s.gapDown < 0) return std::nullopt;
  if (s.width > 100 || s.height > 100 || s.left > 100 || s.top > 100 || s.gapAcross > 100 || s.gapDown > 100)
    return std::nullopt;
  return s;
}

PrinterSettings ReadPrinterSettings(const EnvLookup& env, const std::string& papersizeFile) {
  PrinterSettings s;
  if (const std::string d = Value(env, "FAIRLOG_PRINTER"); !d.empty()) s.destination = d;
  if (s.IsQueue() && s.Queue().find_first_of(" \t/#") != std::string::npos)
    Refuse("FAIRLOG_PRINTER", s.destination, "a print queue's name has no blank, / or #");
  if (const std::string f = Value(env, "FAIRLOG_PRINTER_FORM"); !f.empty()) {
    s.form = ParseForm(f);
    if (!s.form) Refuse("FAIRLOG_PRINTER_FORM", f, "the form is raw, text or pdf");
  }
  if (const std::string p = Value(env, "FAIRLOG_PAPER"); !p.empty()) {
    const auto paper = ParsePaper(p);
    if (!paper) Refuse("FAIRLOG_PAPER", p, "the paper is letter or a4");
    s.paper = *paper;
  } else {
    // The system's settings are not ours to refuse: one that names another
    // paper leaves the choice to the next.
    std::optional<Paper> paper;
    if (const std::string ps = Value(env, "PAPERSIZE"); !ps.empty()) paper = ParsePaper(ps);
    if (!paper) {
      if (const auto fromFile = PaperFromFile(papersizeFile)) paper = ParsePaper(*fromFile);
    }
    if (!paper) paper = PaperFromLocale(env);
    if (paper) s.paper = *paper;
  }
  if (const std::string f = Value(env, "FAIRLOG_FONT"); !f.empty()) s.font = f;
  // Must follow the choice of paper, and comes before FAIRLOG_LABELS so that a sheet given there
  // replaces it.
  s.labels = DefaultLabelSheet(s.paper);
  const std::string l = Value(env, "FAIRLOG_LABELS");
  if (!l.empty()) {
    const auto labels = ParseLabels(l);
    if (!labels)
      Refuse("FAIRLOG_LABELS", l,
             "give letter-2x5, a4-2x7, letter-3x6, or columns,rows,width,height,left,top and up to two gaps, in "
             "inches");
    s.labels = *labels;
  }
  // Only the PDF puts the cards on the sheet; there it must hold them.
  if (s.FormToUse() == PrintForm::Pdf) {
    // A sheet can be valid by itself and still not fit: a4-2x7 on Letter reaches 11.096 in down,
    // past 11, and is refused here, while the raw and text forms accept it.
    if (const auto problem = LabelSheetProblem(s.labels, s.paper))
      Refuse("FAIRLOG_LABELS", l.empty() ? "(unset: the sheet of the paper)" : l, *problem);
  }
  return s;
}

}  // namespace fairlog

namespace fairlog {

const char* ProcessEnvironment(const char* name) { return std::getenv(name); }

// Does a full trial read and drops the result. The read stops at its first refusal, so a second
// bad variable shows only once the first is put right.
std::string PrinterSettingsProblem(const EnvLookup& env) {
  try {
    ReadPrinterSettings(env);
  } catch (const PrinterError& e) {
    return e.what();
  }
  return "";
}

}  // namespace fairlog
