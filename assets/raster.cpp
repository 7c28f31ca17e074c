// SPDX-License-Identifier: GPL-3.0-or-later
// The build-time rasters of the pictures are resources of this library alone.
