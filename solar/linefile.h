#pragma once
// A file read as bytes, line by line, in pieces of a bounded length: a piece
// ends after a line feed or when it reaches its limit, so a longer line is
// read as several pieces. Line ends stay in the piece as read.
//
// A UTF-8 byte order mark (EF BB BF) at the very start of the file is not
// part of its first line: editors add it, and it would otherwise turn the
// first line into one that no reader recognises.

#include <sys/stat.h>

#include <cstddef>
#include <memory>

class LineFile {
 public:
  LineFile() = default;
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  // Opens `path` for reading; false when it cannot be opened or is a
  // directory. Pipes and devices are read as they come (a driver file).
  bool open(const char* path);
  // Opens `path` only when it is a regular file: a FIFO, device or directory
  // (also through a link) is refused at once, without waiting for a FIFO's
  // writer. For the data and settings files, which are read to their end.
  bool openregular(const char* path);
  // As openregular, for a file read once from its start to its end: a small
  // buffer is refilled as it is read, instead of one that holds the whole
  // file (whose pages each cost a fault); rewind reads a file longer than
  // the buffer again.
  bool openstream(const char* path);
  // Reads what descriptor `fd` (standard input) delivers, through a copy of
  // it, so that close leaves `fd` itself open; false when it cannot be read.
  bool openfd(int fd);
  bool isopen() const { return fd_ != -1; }
  // The open file's descriptor (for reading at an offset), or -1.
  int descriptor() const;
  void close();

  // The file's length in bytes when it was opened, or -1 when it cannot be
  // told (a pipe).
  long length() const { return length_; }

  // Back to the first byte; false when the file cannot seek.
  bool rewind();

  // Reads the next piece of at most `limit` bytes into `piece` (which holds
  // `limit` bytes; no terminator is added). Returns its length, 0 at the end.
  int next(char* piece, int limit);
  // The same piece without copying it where it can: `piece` is set to its
  // bytes in the file's buffer (good until the next read), or in `scratch`
  // (`limit` bytes) for a piece that spans two fills of the buffer.
  int nextview(const char*& piece, char* scratch, int limit);

 private:
  bool fill();
  // Reads into the buffer until it is full, the file ends or reading fails.
  size_t readbuffer();
  // Takes a freshly opened descriptor whose status `info` holds: refuses a
  // directory; a regular file below `wholeMax` bytes is read whole into a
  // buffer of its size.
  bool adopt(int fd, const struct stat& info, size_t wholeMax);

  bool openfile(const char* path, bool regularOnly, size_t wholeMax);

  int fd_ = -1;
  long length_ = -1;
  bool failed_ = false;  // a read failed: the file was not read whole
  bool atStart_ = true;  // the next fill reads the file's first bytes
  std::unique_ptr<char[]> buffer_;
  size_t bufferSize_ = 0;
  bool whole_ = false;  // the first fill read the whole file: rewind reads nothing
  size_t wholeBegin_ = 0;
  size_t wholeEnd_ = 0;
  size_t begin_ = 0;  // next unread byte in buffer_
  size_t end_ = 0;    // bytes held in buffer_
  bool eof_ = false;  // the file's end was read: nothing more is asked of it
};
