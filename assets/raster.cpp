// The build-time rasters of the pictures are resources of this library alone.
