#pragma once

// Internal to the media engine: the shared steps of opening a file for frames.
#include "FrameSource.h"

#include <QString>

#include <memory>

struct AVFormatContext;

// The frame index of the file's first video stream: from the container's table
// when it has a usable one, else by a demux-only pass (slow on long files: call
// off the main thread). PDFs get their one-frame index, numbered-still
// sequences theirs from the file list.
std::shared_ptr<const FrameIndex> loadFrameIndex(const QString& path, QString* error);
// The cheap part only: the container's table of an already opened file, or null.
std::shared_ptr<const FrameIndex> loadContainerIndex(AVFormatContext* format, int stream);
class PicturePool;
// A source of exact frames with its own demuxer and decoder (or the PDF page,
// or the frames of a sequence), taking its pictures from the pool when one is given.
std::unique_ptr<FrameSource> openFrameSource(const QString& path, std::shared_ptr<const FrameIndex> index,
                                             int decoderThreads, QString* error, PicturePool* pictures = nullptr);
