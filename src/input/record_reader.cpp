#include "input/record_reader.h"

#include <charconv>
#include <utility>

#include "input/number_text.h"
#include "report/data_error_message.h"
#include "report/format/fixed_line.h"

namespace veldor {

namespace {

std::string number(std::uint64_t value) {
  char digits[24];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string lineText(std::int64_t line) {
  return "LINE " + number(static_cast<std::uint64_t>(line));
}

}  // namespace

bool RecordReader::textLine(std::string_view record, std::string& line) {
  values_ = ValueScanner();
  if (lines_.next(line)) return true;
  const std::int64_t missing = lines_.lineNumber() + 1;
  writeDataErrorMessage(outputs_,
                        FixedLine().text(lineText(missing)).text(", ").text(record).text(":"),
                        "THE INPUT ENDS BEFORE THIS LINE", shortRecordNote(missing, missing));
  return false;
}

void RecordReader::begin(std::string record) {
  record_ = std::move(record);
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
      writeDataErrorMessage(outputs_, placeOfField(fields_.size()),
                            "THE INPUT ENDS BEFORE THIS VALUE",
                            shortRecordNote(fields_.back().line, recordLine_));
      return false;
    }
    values_ = ValueScanner(line_);
    // Only a record that found values on its first line runs on: one that opened on a blank
    // line merely starts late.
    if (fields_.size() > 1 && fields_.front().line == recordLine_) {
      lastRunOn_ = RunOnRecord{record_, recordLine_, lines_.lineNumber()};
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
  writeDataErrorMessage(outputs_, placeOfField(fields_.size()),
                        FixedLine()
                            .text("THE LINE HOLDS ")
                            .text(number(lines_.shape().length))
                            .text(" CHARACTERS; ONLY ITS FIRST ")
                            .text(number(InputLines::kMaxKeptLength))
                            .text(" ARE READ"),
                        shortRecordNote(fields_.back().line, recordLine_));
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
  writeDataErrorMessage(
      outputs_, placeOfField(fields_.size()),
      FixedLine().text("FOUND ").text(quotedValue(found, foundLength_)).text(", ").text(problem),
      shortRecordNote(fields_.back().line, recordLine_));
}

std::string RecordReader::shortRecordNote(std::int64_t faultLine, std::int64_t recordLine) const {
  if (faultLine != recordLine || !lastRunOn_) return {};
  return FixedLine()
      .text("NOTE: ")
      .text(lastRunOn_->record)
      .text(", WHICH BEGINS ON ")
      .text(lineText(lastRunOn_->firstLine))
      .text(", RAN ON TO ")
      .text(lineText(lastRunOn_->lastLine))
      .text("; IT MAY BE SHORT OF A VALUE")
      .str();
}

void RecordReader::rejectField(std::size_t field, std::string_view what) {
  writeDataErrorMessage(outputs_, placeOfField(field), what);
}

std::string RecordReader::placeOfField(std::size_t field) const {
  const FieldPlace& place = fields_[field - 1];
  return FixedLine()
      .text(lineText(place.line))
      .text(", ")
      .text(record_)
      .text(", FIELD ")
      .text(FreeRecord().add(static_cast<std::int32_t>(field)))
      .text(" (")
      .text(place.name)
      .text("):")
      .str();
}

}  // namespace veldor
