#include "input/record_reader.h"

#include <charconv>
#include <utility>

#include "input/number_text.h"
#include "model/value_text.h"
#include "veldor/veldor.h"

namespace veldor {

namespace {

std::string number(std::uint64_t value) {
  char digits[24];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string lineText(std::int64_t line) {
  std::string text = "LINE ";
  text.append(number(static_cast<std::uint64_t>(line)));
  return text;
}

// "SOIL LAYER RECORD 3", or the record's name alone when it has no number.
std::string numberedRecord(std::string_view record, std::int32_t recordNumber) {
  std::string text(record);
  if (recordNumber > 0) text.append(" ").append(valueText(recordNumber));
  return text;
}

}  // namespace

bool RecordReader::textLine(std::string_view record, std::int32_t recordNumber, std::string& line) {
  values_ = ValueScanner();
  if (lines_.next(line)) return true;
  const std::int64_t missing = lines_.lineNumber() + 1;
  stop_ = RunStop{};
  stop_.status = VELDOR_STATUS_UNREADABLE_INPUT;
  stop_.kind = StopKind::kDataError;
  stop_.line = missing;
  stop_.record = record;
  stop_.recordNumber = recordNumber;
  stop_.what = "THE INPUT ENDS BEFORE THIS LINE";
  stop_.note = shortRecordNote(missing, missing);
  return false;
}

void RecordReader::begin(std::string record, std::int32_t recordNumber) {
  record_ = std::move(record);
  recordNumber_ = recordNumber;
  fields_.clear();
  values_ = ValueScanner();
  // The record opens on a new line, even when that line turns out to hold no value.
  const bool opened = lines_.next(line_);
  if (opened) values_ = ValueScanner(line_);
  recordLine_ = opened ? lines_.lineNumber() : lines_.lineNumber() + 1;
}

bool RecordReader::nextValue(std::string_view field, std::string_view& value) {
  fields_.push_back({field, lines_.lineNumber()});
  while (!values_.next(value)) {
    if (lines_.shape().cut(line_.size()) && lines_.shape().cutRestHasText) {
      rejectLongLine();
      return false;
    }
    if (!lines_.next(line_)) {
      fields_.back().line = lines_.lineNumber() + 1;
      stopAtValue("THE INPUT ENDS BEFORE THIS VALUE");
      return false;
    }
    values_ = ValueScanner(line_);
    // Only a record that found values on its first line runs on: one that opened on a blank
    // line merely starts late.
    if (fields_.size() > 1 && fields_.front().line == recordLine_) {
      lastRunOn_ =
          RunOnRecord{numberedRecord(record_, recordNumber_), recordLine_, lines_.lineNumber()};
    }
  }
  fields_.back().line = lines_.lineNumber();
  foundLength_ = value.size();
  return valueOfCutLine(value);
}

// A value that runs across the end of the characters kept of its line: too long for a
// number, or a number that this reader cannot see whole.
bool RecordReader::valueOfCutLine(std::string_view value) {
  const LineShape& shape = lines_.shape();
  if (!shape.cut(line_.size()) || value.data() + value.size() != line_.data() + line_.size() ||
      shape.cutValueTail == 0)
    return true;
  foundLength_ = value.size() + shape.cutValueTail;
  if (foundLength_ > kMaxValueLength)
    rejectValue(value, "WHICH IS TOO LONG TO BE A NUMBER");
  else
    rejectLongLine();
  return false;
}

void RecordReader::rejectLongLine() {
  std::string what = "THE LINE HOLDS ";
  what.append(number(lines_.shape().length))
      .append(" CHARACTERS; ONLY ITS FIRST ")
      .append(number(InputLines::kMaxKeptLength))
      .append(" ARE READ");
  stopAtValue(std::move(what));
}

bool RecordReader::integer(std::string_view field, std::int32_t& value) {
  std::string_view found;
  if (!nextValue(field, found)) return false;
  if (foundLength_ > kMaxValueLength) {
    rejectValue(found, "WHICH IS TOO LONG TO BE A NUMBER");
    return false;
  }
  switch (readIntegerText(found, value)) {
    case NumberText::kRead:
      return true;
    case NumberText::kNotANumber:
      rejectValue(found, "WHICH IS NOT AN INTEGER");
      return false;
    case NumberText::kOutOfRange:
      break;
  }
  rejectValue(found, "WHICH IS BEYOND THE RANGE OF AN INTEGER");
  return false;
}

bool RecordReader::real(std::string_view field, float& value) {
  std::string_view found;
  if (!nextValue(field, found)) return false;
  if (foundLength_ > kMaxValueLength) {
    rejectValue(found, "WHICH IS TOO LONG TO BE A NUMBER");
    return false;
  }
  switch (readRealText(found, value)) {
    case NumberText::kRead:
      return true;
    case NumberText::kNotANumber:
      rejectValue(found, "WHICH IS NOT A REAL NUMBER");
      return false;
    case NumberText::kOutOfRange:
      break;
  }
  rejectValue(found, "WHICH IS BEYOND THE RANGE OF A REAL NUMBER");
  return false;
}

void RecordReader::rejectValue(std::string_view found, std::string_view problem) {
  stopAtValue(std::string(problem));
  stop_.found = found.substr(0, kShownValueLength);
  stop_.quoted = true;
  stop_.foundLength = foundLength_;
}

// A stop of an unreadable input at the field being read.
void RecordReader::stopAtValue(std::string what) {
  stop_ = stopAtField(fields_.size());
  stop_.status = VELDOR_STATUS_UNREADABLE_INPUT;
  stop_.what = std::move(what);
  stop_.note = shortRecordNote(fields_.back().line, recordLine_);
}

std::string RecordReader::shortRecordNote(std::int64_t faultLine, std::int64_t recordLine) const {
  if (faultLine != recordLine || !lastRunOn_) return {};
  std::string note = "NOTE: ";
  note.append(lastRunOn_->record)
      .append(", WHICH BEGINS ON ")
      .append(lineText(lastRunOn_->firstLine))
      .append(", RAN ON TO ")
      .append(lineText(lastRunOn_->lastLine))
      .append("; IT MAY BE SHORT OF A VALUE");
  return note;
}

void RecordReader::rejectField(std::size_t field, std::string found, std::string what) {
  stop_ = stopAtField(field);
  stop_.found = std::move(found);
  stop_.what = std::move(what);
}

RunStop RecordReader::stopAtField(std::size_t field) const {
  const FieldPlace& place = fields_[field - 1];
  RunStop stop;
  stop.status = VELDOR_STATUS_INPUT_OUT_OF_RANGE;
  stop.kind = StopKind::kDataError;
  stop.line = place.line;
  stop.record = record_;
  stop.recordNumber = recordNumber_;
  stop.field = static_cast<std::int32_t>(field);
  stop.fieldName = place.name;
  return stop;
}

}  // namespace veldor
