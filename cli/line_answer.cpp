// SPDX-License-Identifier: MIT
#include "line_answer.h"

#include <utility>

#include "dict/number.h"
#include "dict/utf8_text.h"
#include "lookup/graphemes.h"
#include "lookup/plain_writer.h"
#include "lookup/syllable_query.h"
#include "lookup/tone_sandhi.h"

namespace velquor::cli {

LineAnswer::LineAnswer(const Tables& t, const WordTable& w, const Options& o, const PolyphoneModel* model,
                       std::size_t piece_length, ReadingSource* every, const UserWords* user,
                       WriteBytes bytes)
    : t_(t), o_(o), piece_length_(piece_length == 0 ? 1 : piece_length), counted_(std::in_place, t, o.count) {
  if (o.command != Command::Pinyin) return;
  if (o.names) {
    names_.emplace(t, w, model, user, piece_length_);
  } else if (o.words) {
    words_.emplace(t, w, o.convert, model, piece_length_, user);
  } else if (user != nullptr) {
    // Per character, but the user's words are found in the text all the same.
    words_.emplace(WordsInPieces::by_characters(t, user, piece_length_));
  }
  const Write to_call = [this](std::u32string_view text) { (*write_now_)(text); };
  if (!bytes) bytes = [this](std::string_view utf8) { (*write_now_)(utf8_to_text(utf8)); };
  if (std::unique_ptr<PieceWriter> shown = make_piece_writer(o, to_call, bytes)) {
    shown_ = shown.get();
    writer_ = std::move(shown);
  } else if (!o.drop_other && !o.sandhi && !o.names && user == nullptr && (every == nullptr || !words_)) {
    // The plain answer with no stage between the reader and the writer is joined as it is read,
    // by the string functions that share the readers' loop: the same answer, without the pieces'
    // copies. So is every reading of each character, per character.
    joined_ = true;
    if (every != nullptr) every_joined_.emplace(t, o.convert, *every);
    return;
  } else {
    writer_ = std::make_unique<PlainWriter>(o.convert, to_call);
  }
  styler_ = std::make_unique<ReadingStyler>(o.convert, *writer_, StyleStage{every, o.drop_other});
  head_ = styler_.get();
  if (o.sandhi) {
    sandhi_ = std::make_unique<ToneSandhi>(*styler_);
    head_ = sandhi_.get();
  }
}

void LineAnswer::add(std::u32string_view text, const Write& write) {
  write_now_ = &write;
  if (names_) {
    names_->add(text, *head_);
    return;
  }
  if (words_) {
    if (joined_) {
      if (!line_in_pieces_) {
        line_ += text;
        if (line_.size() <= piece_length_) return;
        // A long line: answered in pieces from now on, after the lines in front of it.
        answer_waiting(write);
        line_in_pieces_ = true;
        text = line_;
      }
      write(words_->add(text));
      line_.clear();
    } else {
      words_->add(text, *head_);
    }
    return;
  }
  pending_ += text;
  // A search query is read whole; the other answers go character by character, so everything
  // in front of the last character, which may still take what the next piece joins to it, can
  // be answered now.
  if (o_.command == Command::Search || pending_.size() < piece_length_) return;
  answer_part(last_cluster_start(pending_), write);
}

void LineAnswer::answer_part(std::size_t end, const Write& write) {
  const std::u32string_view part = std::u32string_view(pending_).substr(0, end);
  if (o_.command == Command::Pinyin && every_joined_) {
    write(every_joined_->answer(part, converted_));
  } else if (o_.command == Command::Pinyin && joined_) {
    write(ftfindpy(t_, part, o_.convert, converted_));
  } else if (o_.command == Command::Pinyin) {
    read_characters(t_, part, *head_, read_);
  } else if (o_.total_alone) {
    total_alone_ = stroke_total(t_, part, total_alone_);
  } else {
    write(counted_->add(part));
  }
  pending_.erase(0, end);
}

void LineAnswer::finish(const Write& write) {
  write_now_ = &write;
  if (names_) {
    names_->finish(*head_);
    return;
  }
  if (words_) {
    if (joined_) {
      answer_waiting(write);
      if (!line_in_pieces_) write(words_->add(line_));
      write(words_->finish());
      line_.clear();
      line_in_pieces_ = false;
    } else {
      words_->finish(*head_);
    }
    return;
  }
  if (o_.command == Command::Search) {
    const std::u32string found = pyfingft(t_, syllable_query(pending_));
    if (found.empty()) found_nothing_ = true;
    write(found);
    pending_.clear();
    return;
  }
  answer_part(pending_.size(), write);
  if (o_.command == Command::Pinyin && !joined_) head_->end_text();
  converted_ = {};
  if (o_.command == Command::Strokes) {
    write(o_.total_alone ? number_text(total_alone_) : counted_->answer());
  }
  counted_.emplace(t_, o_.count);
  total_alone_ = 0;
}

void LineAnswer::finish_line(const Write& write) {
  // A text that holds line feeds itself (an argument) is one text, not lines: it is read whole.
  if (words_ && joined_ && !line_in_pieces_ && line_.find(U'\n') == std::u32string::npos) {
    waiting_lines_ += line_;
    waiting_lines_ += U'\n';
    line_.clear();
    if (waiting_lines_.size() >= kWaitingMost) answer_waiting(write);
    return;
  }
  finish(write);
  write(U"\n");
}

void LineAnswer::answer_waiting(const Write& write) {
  if (waiting_lines_.empty()) return;
  write(words_->lines(waiting_lines_));
  waiting_lines_.clear();
}

void LineAnswer::end_output(const Write& write) {
  answer_waiting(write);
  write_now_ = &write;
  if (shown_) shown_->end_output();
}

}  // namespace velquor::cli
