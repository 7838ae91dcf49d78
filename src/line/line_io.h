#pragma once

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "colours.h"
#include "pegs.h"
#include "sentences.h"
#include "settings.h"

// The line mode's reading and writing, shared by its flows: whole lines
// out, flushed at once, and lines in, bounded.
class LineIo {
 public:
  // Far longer than any guess or answer: a longer line is refused whole
  // and never kept.
  static constexpr std::size_t longest_line = 256;

  LineIo(std::FILE* in, std::FILE* out) : in_(in), out_(out) {}

 protected:
  std::FILE* in_file() const { return in_; }

  static std::string turns_word(int count) { return count == 1 ? " turn" : " turns"; }

  static std::string count_of(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
  }

  // The line without spaces, in small letters.
  static std::string squeezed(const std::string& line) {
    std::string text;
    for (char c : line) {
      if (c != ' ' && c != '\t') {
        text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
    }
    return text;
  }

  // Written out before each read (and at the end), not line by line: a
  // turn's marks and the next question go in one write through a pipe.
  void say(const std::string& line) {
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    line_open_ = false;
  }
  void ask(const std::string& prompt) {
    std::fputs(prompt.c_str(), out_);
    line_open_ = true;
  }
  // Ends the line a question left open, where its answer did not: what
  // follows starts on a line of its own.
  void end_line() {
    if (line_open_) {
      say("");
    }
  }

  // The play-again question: true for another round; the end of input, or
  // any answer but yes, declines.
  bool wants_another() {
    ask(sentences::play_again);
    std::string answer;
    if (!read_line(answer)) {
      return false;
    }
    const std::string word = squeezed(answer);
    return word.empty() || word == "y" || word == "yes";
  }

  // The keys of a code, one a peg, - or . for an empty hole where holes may
  // be empty; nothing for keys that make no code of the setting.
  static std::optional<Code> code_of(const std::string& keys, const Settings& settings) {
    if (static_cast<int>(keys.size()) != settings.code_length) {
      return std::nullopt;
    }
    Code code;
    for (char key : keys) {
      const Colour* colour = colour_for_key(key, settings.variant.colours);
      if (colour == nullptr && !((key == '-' || key == '.') && settings.variant.blanks)) {
        return std::nullopt;
      }
      code.push_back(colour == nullptr ? no_peg : colour->peg);
    }
    return code;
  }

  // False at the end of input, which ends the question's line: every line
  // written ends. A line too long for any answer reads as one that no
  // answer matches.
  bool read_line(std::string& line) {
    // Whatever was said is there before the game waits for an answer.
    std::fflush(out_);
    line.clear();
    bool too_long = false;
    int c = 0;
    while ((c = std::fgetc(in_)) != EOF && c != '\n') {
      if (line.size() < longest_line) {
        line += static_cast<char>(c);
      } else {
        too_long = true;
      }
    }
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    const bool read = c != EOF || !line.empty();
    if (!read) {
      end_line();
    }
    if (too_long) {
      line = std::string(longest_line + 1, '?');
    }
    return read;
  }

 private:
  std::FILE* in_;
  std::FILE* out_;
  // A question is written and its line not ended yet.
  bool line_open_ = false;
};
