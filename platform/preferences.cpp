/*
 * Stores typed entries as lines of text and guards them with a seal and a backup. Serialize writes
 * a header, one line per entry and a last line with count and checksum; Parse accepts only a text
 * in which these agree. Open loads the main file or, failing that, the backup. Setters change
 * entries_ and mark the store dirty; Flush then writes the old text to the backup before the new
 * text goes to the main file. lastWritten_ links the two: it holds the main file's text, which
 * becomes the next backup.
 */
#include "platform/preferences.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/dev_log.h"
#include "platform/files.h"

namespace platform {

namespace {

constexpr std::string_view kHeader = "chess-puzzles preferences 1\n";

uint32_t Checksum(std::string_view text) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Tab separates fields and newline ends an entry, so neither may appear raw in a key or text; the
// backslash is doubled so that Unescape can tell it from the start of an escape.
void Escape(std::string& out, std::string_view s) {
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
}

bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) return false;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace

std::filesystem::path Preferences::BackupPathFor(const std::filesystem::path& file) {
  std::filesystem::path backup = file;
  backup += ".bak";
  return backup;
}

std::string Preferences::Serialize(const Entries& entries) {
  std::string body(kHeader);
  for (const auto& [key, value] : entries) {
    body += std::holds_alternative<int>(value) ? "i\t" : "t\t";
    Escape(body, key);
    body += '\t';
    if (const int* i = std::get_if<int>(&value))
      body += std::to_string(*i);
    else
      Escape(body, std::get<std::string>(value));
    body += '\n';
  }
  char end[48];
  std::snprintf(end, sizeof end, "end\t%zu\t%08x\n", entries.size(), static_cast<unsigned>(Checksum(body)));
  return body + end;
}

bool Preferences::Parse(std::string_view text, Entries& entries, std::string& error) {
  entries.clear();
  if (text.substr(0, kHeader.size()) != kHeader) {
    error = "unknown format";
    return false;
  }
  // The last line seals the file: entry count and checksum of all before it.
  size_t endLine = text.rfind("end\t");
  // A key such as "weekend" also puts "end" and a tab into the body, hence the search from the
  // back; if the seal is missing, such a match has no newline before it.
  if (endLine == std::string_view::npos || text[endLine - 1] != '\n' || text.back() != '\n') {
    error = "cut short";
    return false;
  }
  std::string_view body = text.substr(0, endLine);
  unsigned long count = 0;
  unsigned checksum = 0;
  char tail;
  std::string seal(text.substr(endLine));
  if (std::sscanf(seal.c_str(), "end\t%lu\t%8x%c", &count, &checksum, &tail) != 3 || tail != '\n' ||
      seal.size() != seal.find('\n') + 1) {
    error = "damaged last line";
    return false;
  }
  if (checksum != Checksum(body)) {
    error = "checksum mismatch";
    return false;
  }
  size_t pos = kHeader.size();
  while (pos < body.size()) {
    // body ends in a newline, as checked above, so eol is always found.
    size_t eol = body.find('\n', pos);
    std::string_view line = body.substr(pos, eol - pos);
    pos = eol + 1;
    size_t t1 = line.find('\t'), t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
    std::string key, value;
    // The kind is one character, so the first tab is at 1. In "i", tab, "a", tab, "5", t2 is 3,
    // the key is "a" and the value "5". A repeated key counts as damage too.
    if (t2 == std::string_view::npos || t1 != 1 || !Unescape(line.substr(2, t2 - 2), key) ||
        !Unescape(line.substr(t2 + 1), value) || entries.count(key)) {
      error = "damaged entry";
      return false;
    }
    if (line[0] == 'i') {
      int n = 0;
      auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (ec != std::errc() || ptr != value.data() + value.size()) {
        error = "damaged number";
        return false;
      }
      entries.emplace(std::move(key), n);
    } else if (line[0] == 't') {
      entries.emplace(std::move(key), std::move(value));
    } else {
      error = "damaged entry";
      return false;
    }
  }
  if (entries.size() != count) {
    error = "entry count mismatch";
    return false;
  }
  return true;
}

void Preferences::Open(const std::filesystem::path& file, DevLog& log) {
  file_ = file;
  log_ = &log;
  entries_.clear();
  lastWritten_.clear();
  backupWritten_ = false;
  dirty_ = false;

  std::error_code ec;
  const std::filesystem::path backup = BackupPathFor(file);
  std::string text, error;
  // When the check itself fails, the file counts as present, so that it is tried and reported and
  // not taken for a first start.
  if (std::filesystem::exists(file, ec) || ec) {
    if (ReadWholeFile(file, text, error) && Parse(text, entries_, error)) {
      lastWritten_ = text;
      return;
    }
    log.Line("preferences: " + file.string() + " is unreadable (" + error + "); using the last good copy");
  } else if (!std::filesystem::exists(backup, ec)) {
    return;  // first start
  } else {
    log.Line("preferences: " + file.string() + " is missing; using the last good copy");
  }
  std::string backupText;
  if (ReadWholeFile(backup, backupText, error) && Parse(backupText, entries_, error)) {
    // Repair the main file now, so that the backup is not the only copy.
    dirty_ = true;
    // lastWritten_ is still empty here, so Flush leaves the good backup alone and writes only the
    // main file.
    Flush();
    return;
  }
  // A failed Parse can leave the entries it read before the damage.
  entries_.clear();
  log.Line("preferences: no good copy (" + backup.string() + ": " + error + "); starting empty");
}

bool Preferences::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

int Preferences::GetInt(std::string_view key, int fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  const int* i = std::get_if<int>(&it->second);
  return i ? *i : fallback;
}

std::string Preferences::GetText(std::string_view key, std::string_view fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(fallback);
  const std::string* s = std::get_if<std::string>(&it->second);
  return s ? *s : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
  auto it = entries_.find(key);
  // The kind is compared too: the number 5 replaces the text "5".
  if (it != entries_.end() && it->second == std::variant<int, std::string>(value)) return;
  entries_.insert_or_assign(std::string(key), value);
  Changed();
}

void Preferences::SetText(std::string_view key, std::string_view value) {
  auto it = entries_.find(key);
  std::variant<int, std::string> v{std::string(value)};
  if (it != entries_.end() && it->second == v) return;
  entries_.insert_or_assign(std::string(key), std::move(v));
  Changed();
}

void Preferences::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  Changed();
}

// The moved-from store must end up not dirty: its destructor calls Flush, which could otherwise
// write what is left of it.
Preferences::Preferences(Preferences&& other) noexcept
    : entries_(std::move(other.entries_)),
      file_(std::move(other.file_)),
      log_(other.log_),
      lastWritten_(std::move(other.lastWritten_)),
      backupWritten_(other.backupWritten_),
      dirty_(std::exchange(other.dirty_, false)),
      retry_(other.retry_),
      now_(other.now_) {}

void Preferences::Changed() { dirty_ = true; }

bool Preferences::FlushWhenDue(double now) {
  // Kept even with nothing to write, since Flush has no clock of its own and times a failure from
  // now_.
  now_ = now;
  if (!dirty_) return true;
  return retry_.Due(now) && Flush();
}

bool Preferences::Flush() {
  if (!dirty_ || file_.empty()) return true;
  std::string text = Serialize(entries_);
  std::string error;
  WriteFault fault = WriteFault::None;
  // With A in the file and B in entries_, A goes to the backup first. A retry after only the main
  // write failed skips this, as backupWritten_ is still set.
  if (!lastWritten_.empty() && !backupWritten_)
    backupWritten_ = WriteFileAtomically(BackupPathFor(file_), lastWritten_, error, fault);
  // If the backup failed, the main file is not touched, so the last good version stays in place.
  if ((!lastWritten_.empty() && !backupWritten_) || !WriteFileAtomically(file_, text, error, fault)) {
    retry_.Failed(now_, fault, error, log_);
    return false;
  }
  retry_.Written(log_);
  lastWritten_ = std::move(text);
  // The backup does not hold the new lastWritten_, so the next Flush with changes must write it
  // again.
  backupWritten_ = false;
  dirty_ = false;
  return true;
}

}  // namespace platform
